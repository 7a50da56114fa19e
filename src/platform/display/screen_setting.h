// QOR_SCREEN: the screen size of the headless display, WIDTHxHEIGHT.
#pragma once

#include <optional>
#include <string>

namespace display {

struct ScreenSize {
    int width = 640;
    int height = 480;
};

constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;

// The default 640 x 480 for an unset or empty value; WIDTHxHEIGHT (x or X,
// decimal digits only, each side kMinScreenSide to kMaxScreenSide) as given;
// nothing, with the reason in `why`, for anything else.
std::optional<ScreenSize> readScreenSetting(const char* value, std::string* why);

} // namespace display
