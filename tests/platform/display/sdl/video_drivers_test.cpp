// Which SDL video drivers the desktop backend tries.
#include "platform/display/sdl/video_drivers.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDrivers, OnlyDriversWithAScreen) {
    struct Case {
        const char* sdl;
        const char* display;
        const char* wayland;
        const char* drivers;
        bool noDisplay;
    };
    const Case cases[] = {
        {nullptr, ":0", nullptr, "x11", false},
        {nullptr, nullptr, "wayland-0", "wayland", false},
        {nullptr, ":1", "wayland-0", "x11,wayland", false},
        {"", ":1", "", "x11", false},
        // Nothing to show a window on: SDL's screenless drivers are not tried.
        {nullptr, nullptr, nullptr, "", true},
        {"", "", "", "", true},
        // The user's own choice stands, also a screenless one.
        {"dummy", nullptr, nullptr, "", false},
        {"KMSDRM", ":0", nullptr, "", false},
    };
    for (const Case& c : cases) {
        const display::VideoDriverChoice got =
            display::chooseVideoDrivers(c.sdl, c.display, c.wayland);
        SCOPED_TRACE(testing::Message() << "SDL_VIDEODRIVER " << (c.sdl ? c.sdl : "-")
                                        << " DISPLAY " << (c.display ? c.display : "-"));
        EXPECT_EQ(got.drivers, c.drivers);
        EXPECT_EQ(!got.noDisplay.empty(), c.noDisplay);
    }
}

TEST(VideoDrivers, TheFailureNamesWhatWasTried) {
    EXPECT_EQ(display::chooseVideoDrivers(nullptr, ":7", nullptr).where, "DISPLAY=:7");
    EXPECT_EQ(display::chooseVideoDrivers("x11", ":7", "w").where,
              "DISPLAY=:7, WAYLAND_DISPLAY=w, SDL_VIDEODRIVER=x11");
    EXPECT_EQ(display::chooseVideoDrivers(nullptr, nullptr, nullptr).noDisplay,
              "neither DISPLAY nor WAYLAND_DISPLAY is set");
}

} // namespace
