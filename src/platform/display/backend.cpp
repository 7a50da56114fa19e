// Which backend runs: QOR_DISPLAY=sdl|headless; without it sdl when a display
// is reachable ($DISPLAY or $WAYLAND_DISPLAY), else headless.
//
// The one place where the stand-in ends the process: QOR_DISPLAY=sdl asked for
// a screen that cannot be opened; the program could show nothing at all, so it
// says why on stderr and exits with code 2.
#include "platform/display/display.h"

#include "platform/display/headless/headless.h"

#ifdef QOR_HAVE_SDL
#include "platform/display/sdl/sdl_window_backend.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace display {

namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b;
    return b;
}

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && v[0] != '\0';
}

std::unique_ptr<Backend> trySdl(std::string* why) {
#ifdef QOR_HAVE_SDL
    std::string error;
    std::unique_ptr<Backend> b = makeSdlWindowBackend(&error);
    if (!b && why) *why = error;
    return b;
#else
    if (why) *why = "built without SDL2";
    return nullptr;
#endif
}

std::unique_ptr<Backend> makeBackend() {
    const char* choice = std::getenv("QOR_DISPLAY");
    if (choice != nullptr && std::strcmp(choice, "headless") == 0)
        return std::make_unique<HeadlessBackend>();
    if (choice != nullptr && std::strcmp(choice, "sdl") == 0) {
        std::string why;
        std::unique_ptr<Backend> b = trySdl(&why);
        if (!b) {
            std::fprintf(stderr, "QOR_DISPLAY=sdl: cannot open the display (%s)\n", why.c_str());
            std::exit(2);
        }
        return b;
    }
    if (set("DISPLAY") || set("WAYLAND_DISPLAY")) {
        if (std::unique_ptr<Backend> b = trySdl(nullptr)) return b;
    }
    return std::make_unique<HeadlessBackend>();
}

} // namespace

Backend& backend() {
    auto& b = current();
    if (!b) b = makeBackend();
    return *b;
}

void installBackend(std::unique_ptr<Backend> b) {
    current() = std::move(b);
}

bool hasBackend() {
    return current() != nullptr;
}

} // namespace display
