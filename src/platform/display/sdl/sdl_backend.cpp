// The desktop backend's factory: the SDL window backend of this folder.
#include "platform/display/sdl/sdl.h"

#include "platform/display/sdl/sdl_window_backend.h"

namespace display {

std::unique_ptr<Backend> makeSdlBackend(std::string* why) {
    std::string error;
    std::unique_ptr<Backend> b = makeSdlWindowBackend(&error);
    if (!b && why) *why = error;
    return b;
}

} // namespace display
