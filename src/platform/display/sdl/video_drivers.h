// Which SDL video drivers the desktop backend may use. Only a screen counts:
// SDL falls back to drivers without one (offscreen, dummy), which would leave
// the program running where nobody can see it.
#pragma once

#include <string>

namespace display {

struct VideoDriverChoice {
    std::string drivers;   // for SDL_VIDEODRIVER, comma-separated; empty: leave SDL's setting
    std::string noDisplay; // set when there is nothing to try: why
    std::string where;     // the display variables in use, for a failure message
};

// From the environment values given (null when unset): an SDL_VIDEODRIVER
// set by the user is kept as it is; otherwise X11 where DISPLAY is set and
// Wayland where WAYLAND_DISPLAY is.
VideoDriverChoice chooseVideoDrivers(const char* sdlVideoDriver, const char* display,
                                     const char* waylandDisplay);

} // namespace display
