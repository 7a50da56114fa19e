// A backend seen through a whole-number scale: every pixel of the program's
// screen is shown as a square of N x N desktop pixels, so the old look stays
// sharp on large screens. The program works on the smaller logical screen:
// sizes and positions it gives are multiplied, those it is told are divided.
#pragma once

#include "platform/display/display.h"

#include <memory>

namespace display {

// `factor` 2 to 4 (1 gives the backend itself back).
std::unique_ptr<Backend> makeScaledBackend(std::unique_ptr<Backend> inner, int factor);

} // namespace display
