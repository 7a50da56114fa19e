// Which SDL video drivers the desktop backend may use. Only a screen counts:
// SDL falls back to drivers without one (offscreen, dummy), which would leave
// the program running where nobody can see it.
#pragma once

#include <functional>
#include <string>

namespace display {

// The environment values that decide (null when unset).
struct DisplayVariables {
    const char* sdlVideoDriver = nullptr;
    const char* display = nullptr;
    const char* waylandDisplay = nullptr;
    const char* xdgRuntimeDir = nullptr;
    // Whether a Wayland socket is at a host path; the real file system when empty.
    std::function<bool(const std::string&)> socketExists;
    // The program's own choice of the desktop: "x11", "wayland" or null.
    const char* desktop = nullptr;
};

struct VideoDriverChoice {
    std::string drivers;   // for SDL_VIDEODRIVER, comma-separated; empty: leave SDL's setting
    std::string tried;     // the drivers considered, for a failure message ("none" when none)
    std::string noDisplay; // why a driver was not handed to SDL ("" when all were)
    std::string where;     // the display variables in use, for a failure message
    bool wayland = false;  // SDL may reach the Wayland driver
};

// The program's own choice of the desktop comes first: that driver alone.
// Otherwise an SDL_VIDEODRIVER set by the user is kept as it is; otherwise
// X11 where DISPLAY is set, and Wayland where WAYLAND_DISPLAY names a socket
// that is there. Wayland's client library prints complaints of its own where
// there is none, so a Wayland display without its socket is not tried, also
// not when the user chose that driver alone.
VideoDriverChoice chooseVideoDrivers(const DisplayVariables& v);

// Takes Wayland out of the drivers tried, for the reason `why`. A user's
// SDL_VIDEODRIVER is then handed to SDL without it; where nothing is left,
// no driver is tried and the reason is the failure's.
void leaveOutWayland(VideoDriverChoice& c, const std::string& why);

// The one-line reason that no display could be opened: `sdlError` (empty
// when SDL was not asked at all) with what was tried and where.
std::string displayFailure(const VideoDriverChoice& c, const std::string& sdlError);

} // namespace display
