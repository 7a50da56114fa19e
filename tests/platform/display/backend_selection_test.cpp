// Which backend runs: QOR_DISPLAY decides; without it, sdl only where a
// display is reachable; QOR_DISPLAY=sdl without a display ends the process
// with code 2 and a clear line.
#include "fixture/fixture.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// A failed SDL start leaves a buffer of the D-Bus library behind; that is
// the library's, not ours, so the leak checker is told to leave it out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using Env = fixture::ScopedEnv;

class BackendSelection : public ::testing::Test {
  protected:
    void SetUp() override {
        user::resetUser();
        display::installBackend(nullptr);
    }
    void TearDown() override {
        display::installBackend(std::make_unique<display::HeadlessBackend>());
    }
};

TEST_F(BackendSelection, HeadlessWhenAskedFor) {
    Env d("QOR_DISPLAY", "headless");
    Env x("DISPLAY", ":55");
    EXPECT_FALSE(display::hasBackend());
    EXPECT_STREQ(display::backend().name(), "headless");
    EXPECT_TRUE(display::hasBackend());
}

TEST_F(BackendSelection, HeadlessWithoutADisplay) {
    Env d("QOR_DISPLAY", std::nullopt);
    Env x("DISPLAY", std::nullopt);
    Env w("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_STREQ(display::backend().name(), "headless");
}

TEST_F(BackendSelection, AGuessedDisplayThatCannotBeOpenedFallsBackToHeadless) {
    Env d("QOR_DISPLAY", std::nullopt);
    Env x("DISPLAY", ":1379"); // no server there
    Env w("WAYLAND_DISPLAY", std::nullopt);
    Env v("SDL_VIDEODRIVER", "x11");
    EXPECT_STREQ(display::backend().name(), "headless");
}

TEST_F(BackendSelection, AskingForSdlWithoutADisplayEndsWithCodeTwo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("QOR_DISPLAY", "sdl", 1);
            setenv("DISPLAY", ":1379", 1);
            unsetenv("WAYLAND_DISPLAY");
            setenv("SDL_VIDEODRIVER", "x11", 1);
            display::backend();
        },
        ::testing::ExitedWithCode(2), "QOR_DISPLAY=sdl: cannot open the display");
}

TEST_F(BackendSelection, AnInstalledBackendIsTheOneUsed) {
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    display::Backend* b = &display::backend();
    EXPECT_EQ(&display::backend(), b);
}

} // namespace
