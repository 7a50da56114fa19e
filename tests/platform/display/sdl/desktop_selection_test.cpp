// The desktop backend as the backend selection opens it once the program has
// offered it: without QOR_DISPLAY, or with sdl, x11 or wayland, it is wanted;
// openBackend refuses it without a display, with the reason; a backend made
// on first use without one falls back to headless.
#include "fixture/fixture.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless.h"
#include "platform/display/sdl/sdl_backend.h"

#include <gtest/gtest.h>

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
        display::offerSdlBackend();
        display::installBackend(nullptr);
    }
    void TearDown() override {
        display::installBackend(std::make_unique<display::HeadlessBackend>());
    }
};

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

// The desktop backend is wanted without QOR_DISPLAY as with QOR_DISPLAY=sdl;
// without a display it is refused with the reason, and nothing stands in.
TEST_F(BackendSelection, TheDesktopBackendWithoutADisplayIsRefusedWithTheReason) {
    struct Case {
        std::optional<std::string> choice, x, driver;
        const char* start;
        const char* holds;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt,
         "cannot open a display: ", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"sdl", std::nullopt, std::nullopt,
         "QOR_DISPLAY=sdl: cannot open a display: ", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {std::nullopt, ":1379", "x11", "cannot open a display: ", "DISPLAY=:1379"},
        {"sdl", ":1379", "x11", "QOR_DISPLAY=sdl: cannot open a display: ", "DISPLAY=:1379"},
        {"", ":1379", std::nullopt, "cannot open a display: ", "video drivers tried: x11"},
        // The program's own choice of the desktop stands over SDL's variable.
        {"x11", std::nullopt, "wayland", "QOR_DISPLAY=x11: cannot open a display: ",
         "DISPLAY is not set (video drivers tried: x11;"},
        {"wayland", ":1379", "x11",
         "QOR_DISPLAY=wayland: cannot open a display: ", "no Wayland socket"},
    };
    for (const Case& c : cases) {
        Env d("QOR_DISPLAY", c.choice);
        Env x("DISPLAY", c.x);
        Env w("WAYLAND_DISPLAY", std::nullopt);
        Env v("SDL_VIDEODRIVER", c.driver);
        display::installBackend(nullptr);
        std::string why;
        EXPECT_FALSE(display::openBackend(&why)) << c.holds;
        EXPECT_EQ(why.rfind(c.start, 0), 0u) << why;
        EXPECT_NE(why.find(c.holds), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_FALSE(display::hasBackend());
    }
}

} // namespace
