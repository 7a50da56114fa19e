/*
 * Runs a start callback between setting and unsetting one environment variable, or runs it alone
 * when the user already gave that variable a non-empty value.
 */
#include "platform/display/sdl/wayland_app_id.h"

#include <cstdlib>

#ifndef QOR_APP_ID
#define QOR_APP_ID "qor-suchmaschine"
#endif

namespace display {

namespace {
constexpr const char* kVariable = "SDL_VIDEO_WAYLAND_WMCLASS";
}

bool withWaylandAppId(const std::function<bool()>& start) {
    const char* own = std::getenv(kVariable);
    if (own && own[0] != '\0') return start();
    ::setenv(kVariable, QOR_APP_ID, 1);
    const bool started = start();
    ::unsetenv(kVariable);
    return started;
}

} // namespace display
