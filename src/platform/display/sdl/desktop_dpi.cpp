#include "platform/display/sdl/desktop_dpi.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#ifdef QOR_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

namespace display {
namespace {

#ifdef QOR_HAVE_X11
// Xft.dpi from the server's resource database, or 0.
double xftDpi(Display* d) {
    const char* resources = XResourceManagerString(d);
    if (!resources) return 0;
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    if (!db) return 0;
    char* type = nullptr;
    XrmValue value{};
    double dpi = 0;
    if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::strtod(value.addr, nullptr);
    XrmDestroyDatabase(db);
    return dpi;
}

// The core protocol's size of the default screen, or 0.
double coreDpi(Display* d) {
    const int screen = DefaultScreen(d);
    const int mm = DisplayWidthMM(d, screen);
    return mm > 0 ? DisplayWidth(d, screen) * 25.4 / mm : 0;
}
#endif

// The screen's own size through SDL (on X11 from XRandR), or 0.
double sdlDpi() {
    float diagonal = 0;
    return SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0 ? diagonal : 0;
}

} // namespace

double desktopDpi() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "wayland") == 0) return 96;
    if (!driver || std::strcmp(driver, "x11") != 0) return sdlDpi();
#ifdef QOR_HAVE_X11
    // A connection of its own for a moment, to the display SDL opened.
    if (Display* d = XOpenDisplay(nullptr)) {
        double dpi = xftDpi(d);
        if (dpi <= 0) dpi = sdlDpi();
        if (dpi <= 0) dpi = coreDpi(d);
        XCloseDisplay(d);
        return dpi;
    }
#endif
    return sdlDpi();
}

} // namespace display
