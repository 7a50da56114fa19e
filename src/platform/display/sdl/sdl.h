// The desktop backend's factory, as the backend selection calls it.
#pragma once

#include "platform/display/display.h"

#include <memory>
#include <string>

namespace display {

// Null when no display can be opened; the reason goes to `why` when given.
std::unique_ptr<Backend> makeSdlBackend(std::string* why = nullptr);

} // namespace display
