// Reading QOR_SCREEN.
#include "platform/display/screen_setting.h"

#include <string_view>

namespace display {

namespace {

// A side of 1 to 4 decimal digits in range; nothing for anything else.
std::optional<int> readSide(std::string_view digits) {
    // At most four digits keep n at 9999 or less, so the sum cannot overflow before the range
    // check. An empty side, as in "640x", ends here too.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < kMinScreenSide || n > kMaxScreenSide) return std::nullopt;
    return n;
}

} // namespace

std::optional<ScreenSize> readScreenSetting(const char* value, std::string* why) {
    if (value == nullptr || value[0] == '\0') return ScreenSize{};
    const std::string_view v(value);
    // The split is at the first x. A second one stays in the height part and fails there:
    // "64x64x2" gives the sides "64" and "64x2", and the x is no digit.
    const std::size_t x = v.find_first_of("xX");
    if (x != std::string_view::npos) {
        const std::optional<int> w = readSide(v.substr(0, x));
        const std::optional<int> h = readSide(v.substr(x + 1));
        if (w && h) return ScreenSize{*w, *h};
    }
    if (why)
        *why = std::string("QOR_SCREEN=") + value + ": must be WIDTHxHEIGHT, each " +
               std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
               ", e.g. 640x480";
    return std::nullopt;
}

} // namespace display
