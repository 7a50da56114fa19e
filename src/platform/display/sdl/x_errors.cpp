/*
 * Installs an Xlib error handler that swallows BadWindow answers to SendEvent requests and hands
 * other errors to the handler it replaced; without X11 the call does nothing.
 */
#include "platform/display/sdl/x_errors.h"

#if defined(QOR_HAVE_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace display {

#if defined(QOR_HAVE_X11)
namespace {

XErrorHandler previousHandler = nullptr;

int onXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

} // namespace

void passOverVanishedWindowErrors() {
    const XErrorHandler before = XSetErrorHandler(onXError);
    // A second call gets onXError itself back; storing that would make the handler call itself
    // without end.
    if (before != onXError) previousHandler = before;
}
#else
void passOverVanishedWindowErrors() {}
#endif

} // namespace display
