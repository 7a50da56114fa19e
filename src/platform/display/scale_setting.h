// QOR_SCALE: how many desktop pixels, across and down, show one pixel of the
// program's screen. 1 to 4, or "auto" (the default).
#pragma once

#include <optional>
#include <string>

namespace display {

constexpr int kAutoScale = 0;
constexpr int kMaxScale = 4;

// The smallest logical screen (desktop size divided by the factor) that the
// auto factor leaves, a quarter of a 1920 x 1080 desktop: the program's main
// window, some 900 x 375 pixels with its frame at its place near the top
// left, fits on it, and a viewer page holds some 34 lines.
constexpr int kMinLogicalWidth = 960;
constexpr int kMinLogicalHeight = 540;

// kAutoScale for an unset, empty or "auto" value, 1 to 4 for those digits;
// nothing, with the reason in `why`, for anything else.
std::optional<int> readScaleSetting(const char* value, std::string* why);

// The auto factor: the integer nearest to dpi / 96, at least 1 and at most
// 4, and no larger than leaves a logical screen of kMinLogicalWidth x
// kMinLogicalHeight. A DPI that is not known (0 or less) counts as 96.
int autoScale(double dpi, int desktopWidth, int desktopHeight);

} // namespace display
