// Reading QOR_SCALE and choosing the auto factor.
#include "platform/display/scale_setting.h"

#include <cmath>
#include <cstring>

namespace display {

std::optional<int> readScaleSetting(const char* value, std::string* why) {
    if (value == nullptr || value[0] == '\0' || std::strcmp(value, "auto") == 0) return kAutoScale;
    if (value[0] >= '1' && value[0] <= '0' + kMaxScale && value[1] == '\0') return value[0] - '0';
    if (why) *why = std::string("QOR_SCALE=") + value + ": must be 1, 2, 3, 4 or auto";
    return std::nullopt;
}

int autoScale(double dpi, int desktopWidth, int desktopHeight) {
    // NaN and unknown DPIs fail this test and count as 96.
    const double ratio = dpi > 0 ? dpi / 96.0 : 1.0;
    int n = ratio >= kMaxScale ? kMaxScale : int(std::lround(ratio));
    if (n < 1) n = 1;
    while (n > 1 && (desktopWidth / n < kMinLogicalWidth || desktopHeight / n < kMinLogicalHeight))
        --n;
    return n;
}

} // namespace display
