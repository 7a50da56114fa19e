// The desktop backend's factory: the SDL window backend of this folder, seen
// through the scale.
//
// The windows' class on X11 (WM_CLASS) is SDL's default: the executable's
// file name, as the old platform named a program's module by its file. The
// desktop entry names that class. On Wayland the app id is the desktop
// entry's own name (wayland_app_id.h). Neither is left in SDL's environment
// variables, which every program started from here (the interpreter) would
// inherit and then be taken for this one.
#include "platform/display/sdl/sdl_backend.h"

#include "platform/display/scale_setting.h"
#include "platform/display/sdl/desktop_dpi.h"
#include "platform/display/sdl/scaled_backend.h"
#include "platform/display/sdl/sdl_window_backend.h"

namespace display {

std::unique_ptr<Backend> makeSdlBackend(int scale, std::string* why, const char* desktop) {
    std::string error;
    std::unique_ptr<Backend> b = makeSdlWindowBackend(&error, desktop);
    if (!b) {
        if (why) *why = error;
        return nullptr;
    }
    if (scale == kAutoScale) {
        int width = 0, height = 0;
        b->screenSize(&width, &height);
        scale = autoScale(desktopDpi(), width, height);
    }
    return makeScaledBackend(std::move(b), scale);
}

void offerSdlBackend() {
    offerDesktopBackend(&makeSdlBackend);
}

} // namespace display
