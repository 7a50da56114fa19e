#include "platform/display/sdl/x11_paste.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QOR_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif

namespace display {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QOR_HAVE_X11)
namespace {

// As long as SDL waits for an owner.
constexpr std::uint32_t kAnswerWaitMs = 1000;

// The connection of the reads and the window the owner answers to, made at
// the first paste and kept for the run.
struct PasteConnection {
    Display* display = nullptr;
    Window window = 0;
    Atom clipboard = 0, utf8 = 0, property = 0;
};

PasteConnection* pasteConnection(Display* sdlDisplay) {
    static PasteConnection c;
    static bool tried = false;
    if (!tried) {
        tried = true;
        c.display = XOpenDisplay(DisplayString(sdlDisplay));
        if (c.display) {
            c.window =
                XCreateSimpleWindow(c.display, DefaultRootWindow(c.display), 0, 0, 1, 1, 0, 0, 0);
            c.clipboard = XInternAtom(c.display, "CLIPBOARD", False);
            c.utf8 = XInternAtom(c.display, "UTF8_STRING", False);
            c.property = XInternAtom(c.display, "qor-suchmaschine-paste", False);
        }
    }
    return c.display ? &c : nullptr;
}

// The owner's answer, once the notification has come.
std::string takeProperty(const PasteConnection& c) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(c.display, c.window, c.property, 0, 0x1FFFFFFF, True, AnyPropertyType,
                           &type, &format, &items, &left, &data) == Success &&
        data && format == 8 && type == c.utf8)
        text.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return text;
}

// Waits, asleep, for the owner's SelectionNotify, pumping SDL whenever its
// connection has something. False: no answer within the wait.
bool awaitAnswer(const PasteConnection& c, Display* sdlDisplay, bool* refused) {
    const std::uint32_t deadline = SDL_GetTicks() + kAnswerWaitMs;
    for (;;) {
        SDL_PumpEvents(); // SDL answers here when it owns the clipboard
        while (XPending(c.display) > 0) {
            XEvent e;
            XNextEvent(c.display, &e);
            if (e.type == SelectionNotify && e.xselection.requestor == c.window) {
                *refused = e.xselection.property == None;
                return true;
            }
        }
        const std::int32_t left = std::int32_t(deadline - SDL_GetTicks());
        if (left <= 0) return false;
        pollfd fds[2] = {{ConnectionNumber(c.display), POLLIN, 0},
                         {ConnectionNumber(sdlDisplay), POLLIN, 0}};
        ::poll(fds, 2, left);
    }
}

} // namespace

X11Paste readX11Clipboard(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* sdlDisplay = info.info.x11.display;
    const PasteConnection* c = pasteConnection(sdlDisplay);
    if (!c) return {};
    X11Paste paste;
    paste.done = true;
    paste.text = std::string();
    if (XGetSelectionOwner(c->display, c->clipboard) == None) return paste;
    XDeleteProperty(c->display, c->window, c->property);
    XConvertSelection(c->display, c->clipboard, c->utf8, c->property, c->window, CurrentTime);
    XFlush(c->display);
    bool refused = false;
    if (awaitAnswer(*c, sdlDisplay, &refused) && !refused) paste.text = takeProperty(*c);
    return paste;
}

#else

X11Paste readX11Clipboard(SDL_Window*) {
    return {};
}

#endif

} // namespace display
