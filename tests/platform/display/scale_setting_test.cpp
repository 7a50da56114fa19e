// QOR_SCALE: the values that can be read, and the auto factor from the
// desktop's DPI and size.
#include "platform/display/scale_setting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ScaleSetting, ValuesThatCanBeRead) {
    struct Case {
        const char* value;
        int scale;
    } cases[] = {
        {nullptr, display::kAutoScale},
        {"", display::kAutoScale},
        {"auto", display::kAutoScale},
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(display::readScaleSetting(c.value, &why), c.scale) << (c.value ? c.value : "-");
        EXPECT_EQ(why, "");
    }
}

TEST(ScaleSetting, OtherValuesAreRefusedWithTheReason) {
    for (const char* value : {"0", "5", "9", "x", "2x", " 2", "02", "-1", "1.5", "AUTO", "auto "}) {
        std::string why;
        EXPECT_EQ(display::readScaleSetting(value, &why), std::nullopt) << value;
        EXPECT_EQ(why, std::string("QOR_SCALE=") + value + ": must be 1, 2, 3, 4 or auto");
    }
}

TEST(ScaleSetting, AutoIsTheNearestWholeFactorThatLeavesRoomForTheProgram) {
    struct Case {
        double dpi;
        int width, height;
        int scale;
    } cases[] = {
        {96, 1920, 1080, 1},   {120, 1920, 1080, 1}, // 1.25
        {144, 2560, 1440, 2},                        // 1.5 rounds up
        {192, 2560, 1440, 2},                        // 1280 x 720 logical
        {192, 1920, 1080, 2},                        // 960 x 540 exactly
        {288, 2560, 1440, 2},                        // 3 would leave 853 x 480
        {288, 3840, 2160, 3},                        // 1280 x 720
        {384, 3840, 2160, 4},                        // 960 x 540
        {384, 3200, 2400, 3},                        // 4 would leave 800 x 600
        {1000, 7680, 4320, 4},                       // never above 4
        {192, 1024, 768, 1},                         // 512 x 384 would not hold the main window
        {192, 1920, 1079, 1},                        // one line short
        {192, 1919, 1080, 1},                        // one column short
        {50, 1920, 1080, 1},                         // never below 1
        {0, 3840, 2160, 1},                          // not known: 96
        {-5, 3840, 2160, 1},   {std::nan(""), 3840, 2160, 1}, {INFINITY, 3840, 2160, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(display::autoScale(c.dpi, c.width, c.height), c.scale)
            << c.dpi << " dpi, " << c.width << "x" << c.height;
}

} // namespace
