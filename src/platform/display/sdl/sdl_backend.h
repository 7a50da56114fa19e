// The desktop backend's factory, as the backend selection calls it once the
// program has offered it.
#pragma once

#include "platform/display/display.h"

#include <memory>
#include <string>

namespace display {

// The SDL backend at a scale of 1 to 4 desktop pixels per screen pixel, or
// kAutoScale to choose from the desktop's DPI and size. Null when no display
// can be opened; the reason goes to `why` when given. `desktop`: "x11" or
// "wayland" where the program's setting asks for one.
std::unique_ptr<Backend> makeSdlBackend(int scale, std::string* why = nullptr,
                                        const char* desktop = nullptr);

// Offers this backend to the backend selection (openBackend).
void offerSdlBackend();

} // namespace display
