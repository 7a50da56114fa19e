// Which backend runs: QOR_DISPLAY decides, and without it the desktop backend
// is wanted. openBackend refuses a desktop backend without a display, and
// settings it cannot read, with the reason; a backend made on first use
// without it falls back to headless.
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

TEST_F(BackendSelection, SettingsThatCannotBeReadAreRefused) {
    struct Case {
        const char* display;
        const char* scale;
        const char* why;
    } cases[] = {
        {"headless", "0", "QOR_SCALE=0: must be 1, 2, 3, 4 or auto"},
        {"headless", "5", "QOR_SCALE=5: must be 1, 2, 3, 4 or auto"},
        {"headless", "x", "QOR_SCALE=x: must be 1, 2, 3, 4 or auto"},
        {"X11", "2", "QOR_DISPLAY=X11: must be sdl, x11, wayland or headless"},
        {"Headless", "auto", "QOR_DISPLAY=Headless: must be sdl, x11, wayland or headless"},
        {"wayland,x11", "auto", "QOR_DISPLAY=wayland,x11: must be sdl, x11, wayland or headless"},
    };
    for (const Case& c : cases) {
        Env d("QOR_DISPLAY", c.display);
        Env s("QOR_SCALE", c.scale);
        display::installBackend(nullptr);
        std::string why;
        EXPECT_FALSE(display::openBackend(&why)) << c.why;
        EXPECT_EQ(why, c.why);
        EXPECT_FALSE(display::hasBackend());
    }
}

TEST_F(BackendSelection, HeadlessIsOpenedWhenAskedForAtAnyScale) {
    for (const char* scale : {"1", "4", "auto", ""}) {
        Env d("QOR_DISPLAY", "headless");
        Env s("QOR_SCALE", scale);
        Env q("QOR_SCREEN", "800x600");
        display::installBackend(nullptr);
        std::string why;
        ASSERT_TRUE(display::openBackend(&why)) << why;
        EXPECT_STREQ(display::backend().name(), "headless");
        int w = 0, h = 0;
        display::backend().screenSize(&w, &h);
        EXPECT_EQ(w, 800) << scale;
        EXPECT_EQ(h, 600) << scale;
    }
}

TEST_F(BackendSelection, AnInstalledBackendIsTheOneUsed) {
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    display::Backend* b = &display::backend();
    EXPECT_EQ(&display::backend(), b);
}

} // namespace
