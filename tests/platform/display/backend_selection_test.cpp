// Which backend runs: QOR_DISPLAY decides, and without it the desktop backend
// is wanted. Settings that cannot be read are refused with the reason. A
// program that offers no desktop backend opens the headless one alone and
// loads no desktop library (the desktop's own cases are in sdl/).
#include "fixture/fixture.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <link.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

// The shared objects loaded into this process.
std::vector<std::string> loadedObjects() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// Everything here runs on the window system without the desktop backend,
// which stays in its own library: SDL and what it pulls in are never loaded.
TEST_F(BackendSelection, NoDesktopLibraryIsLoaded) {
    const std::vector<std::string> loaded = loadedObjects();
    ASSERT_GT(loaded.size(), 1u);
    for (const std::string& name : loaded)
        for (const char* library : {"libSDL2", "libpulse", "libasound", "libX11", "libwayland"})
            EXPECT_EQ(name.find(library), std::string::npos) << name;
}

// Without a desktop backend offered the desktop is refused with the reason,
// and a backend made on first use is the headless one.
TEST_F(BackendSelection, WithoutADesktopBackendTheDesktopIsRefused) {
    for (const std::optional<std::string>& choice :
         {std::optional<std::string>(), std::optional<std::string>("sdl"),
          std::optional<std::string>("x11"), std::optional<std::string>("wayland")}) {
        Env d("QOR_DISPLAY", choice);
        Env x("DISPLAY", ":55");
        display::installBackend(nullptr);
        std::string why;
        EXPECT_FALSE(display::openBackend(&why));
        const std::string start = choice ? "QOR_DISPLAY=" + *choice + ": " : "";
        EXPECT_EQ(why, start + "cannot open a display: this program has no desktop backend");
        EXPECT_FALSE(display::hasBackend());
        EXPECT_STREQ(display::backend().name(), "headless");
    }
}

TEST_F(BackendSelection, HeadlessWhenAskedFor) {
    Env d("QOR_DISPLAY", "headless");
    Env x("DISPLAY", ":55");
    EXPECT_FALSE(display::hasBackend());
    EXPECT_STREQ(display::backend().name(), "headless");
    EXPECT_TRUE(display::hasBackend());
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
