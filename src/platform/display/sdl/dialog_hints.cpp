// On X11 the type and the frame are window properties (the extended window
// manager hints and the Motif hints), and a window transient for the root
// window is transient for its whole group; elsewhere only SDL's own link to
// one window is made.
#include "platform/display/sdl/dialog_hints.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <optional>

namespace display {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QOR_HAVE_X11)
struct X11Window {
    Display* display;
    Window window;
};

std::optional<X11Window> x11Of(SDL_Window* w) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn which layout the caller was built with, so it
    // has to be filled in before the call below.
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

// The Motif hints: which fields count, the functions the frame offers, its parts.
constexpr long kMotifFunctions = 1L << 0, kMotifDecorations = 1L << 1;
constexpr long kMotifMove = 1L << 2, kMotifClose = 1L << 5;
constexpr long kMotifBorder = 1L << 1, kMotifTitle = 1L << 3, kMotifMenu = 1L << 4;

void setX11DialogType(const X11Window& x) {
    const Atom type = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(x.display, x.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
    // Xlib takes format 32 data as an array of long, even where a long has 64 bits, hence the
    // element type here and the Atom above. The values come to 3 for the fields that count, 36 for
    // the functions and 26 for the parts.
    const long hints[5] = {kMotifFunctions | kMotifDecorations, kMotifMove | kMotifClose,
                           kMotifBorder | kMotifTitle | kMotifMenu, 0, 0};
    XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(x.display);
}

void setX11GroupTransient(const X11Window& x) {
    XSetTransientForHint(x.display, x.window, DefaultRootWindow(x.display));
    XFlush(x.display);
}
#endif

} // namespace

void markDialog(SDL_Window* dialog) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QOR_HAVE_X11)
    // A build with X11 support may still run on another driver; x11Of then gives nothing and the
    // window is left as it is.
    if (auto x = x11Of(dialog)) setX11DialogType(*x);
#else
    (void)dialog;
#endif
}

void keepDialogAbove(SDL_Window* dialog, SDL_Window* over) {
    if (!dialog) return;
    if (over) {
        SDL_SetWindowModalFor(dialog, over);
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QOR_HAVE_X11)
    if (auto x = x11Of(dialog)) setX11GroupTransient(*x);
#endif
}

// A null result sends keepDialogAbove down its group path. That is the answer on X11 when `over`
// is 0, and also when the dialog has no owner or names itself, so that a window is never made its
// own parent.
SDL_Window* DialogLinks::aboveOf(SurfaceId dialog, SurfaceId over) const {
    if (over) return windowOf_(over);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") == 0 || !belongsTo_) return nullptr;
    const SurfaceId owner = belongsTo_(dialog);
    return owner && owner != dialog ? windowOf_(owner) : nullptr;
}

void DialogLinks::set(SurfaceId dialog, SurfaceId over) {
    SDL_Window* window = windowOf_(dialog);
    if (!window) return;
    // A dialog cannot be kept above itself or above a surface that has no window; both count as 0,
    // above all.
    if (over == dialog || !windowOf_(over)) over = 0;
    // Looked up before the entry is written, because a missing entry and a stored 0 mean different
    // things: the first call marks the window even when `over` is 0, a later call with the same
    // `over` does nothing.
    const auto known = over_.find(dialog);
    if (known == over_.end())
        markDialog(window);
    else if (known->second == over)
        return;
    over_[dialog] = over;
    keepDialogAbove(window, aboveOf(dialog, over));
}

void DialogLinks::shown(SurfaceId id) {
    const auto known = over_.find(id);
    if (known == over_.end()) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) return; // a property, kept while hidden
    // A stored 0 is resolved afresh here, so the owner is the one belongsTo_ names now, not the
    // one it named when set() ran.
    keepDialogAbove(windowOf_(id), aboveOf(id, known->second));
}

void DialogLinks::forget(SurfaceId id) {
    // Erased first, so that the loop does not link the surface that is going. With 5 and 6 kept
    // above 3, and 7 above 5, forget(3) sets 5 and 6 to 0 and leaves 7 alone.
    over_.erase(id);
    for (auto& [dialog, over] : over_) {
        if (over != id) continue;
        over = 0;
        keepDialogAbove(windowOf_(dialog), aboveOf(dialog, 0));
    }
}

} // namespace display
