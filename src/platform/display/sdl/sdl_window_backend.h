// The desktop backend: one SDL2 window for each top-level window of the
// stand-in, decorated by the window manager, its client area exactly the size
// asked for. Only this folder includes SDL.
#pragma once

#include "platform/display/display.h"

#include <memory>
#include <string>

namespace display {

// Null when no display can be opened (the reason goes to `error`). `desktop`
// is the program's choice, "x11" or "wayland" (null or empty: either, as
// found).
std::unique_ptr<Backend> makeSdlWindowBackend(std::string* error, const char* desktop = nullptr);

} // namespace display
