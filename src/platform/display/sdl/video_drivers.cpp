#include "platform/display/sdl/video_drivers.h"

namespace display {

namespace {

bool set(const char* v) {
    return v != nullptr && v[0] != '\0';
}

void add(std::string& list, const std::string& item, const char* separator = ",") {
    if (!list.empty()) list += separator;
    list += item;
}

} // namespace

VideoDriverChoice chooseVideoDrivers(const char* sdlVideoDriver, const char* display,
                                     const char* waylandDisplay) {
    VideoDriverChoice c;
    if (set(display)) add(c.where, std::string("DISPLAY=") + display, ", ");
    if (set(waylandDisplay)) add(c.where, std::string("WAYLAND_DISPLAY=") + waylandDisplay, ", ");
    if (set(sdlVideoDriver)) {
        add(c.where, std::string("SDL_VIDEODRIVER=") + sdlVideoDriver, ", ");
        return c;
    }
    if (set(display)) add(c.drivers, "x11");
    if (set(waylandDisplay)) add(c.drivers, "wayland");
    if (c.drivers.empty()) c.noDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return c;
}

} // namespace display
