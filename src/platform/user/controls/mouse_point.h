// The point a mouse message carries in its lParam.
#pragma once

#include "platform/user/user.h"

#include <cstdint>

namespace user {

// Client coordinates, x low and y high, signed: a captured mouse left of or
// above the window gives negative values.
inline POINT mousePoint(LPARAM lParam) {
    return POINT{static_cast<std::int16_t>(LOWORD(lParam)),
                 static_cast<std::int16_t>(HIWORD(lParam))};
}

} // namespace user
