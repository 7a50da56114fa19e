/*
 * Turns the display variables into the list of SDL video drivers to allow, and into the text for a
 * failure message. A driver setting already made is passed through; otherwise X11 goes by its
 * variable alone, while Wayland must also show a socket. The choice keeps its reasons as it goes,
 * so that displayFailure can later join them to SDL's own error.
 */
#include "platform/display/sdl/video_drivers.h"

#include <string_view>
#include <sys/stat.h>

namespace display {

namespace {

// Null and empty count the same, so a variable set to nothing is treated as not set.
bool set(const char* v) {
    return v != nullptr && v[0] != '\0';
}

void add(std::string& list, const std::string& item, const char* separator = ",") {
    if (!list.empty()) list += separator;
    list += item;
}

std::string variable(const char* name, const char* value) {
    return set(value) ? std::string(name) + "=" + value : std::string(name) + " not set";
}

bool socketThere(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Why the Wayland display named cannot be reached, or empty when its socket is there.
// The client library's default name is wayland-0.
std::string waylandProblem(const DisplayVariables& v) {
    // An empty value also takes the default, so the name has a first character for front() to
    // read.
    const std::string name = set(v.waylandDisplay) ? v.waylandDisplay : "wayland-0";
    std::string path;
    if (name.front() == '/') {
        path = name;
    } else if (!set(v.xdgRuntimeDir)) {
        return "no Wayland socket for " + name + ", as XDG_RUNTIME_DIR is not set";
    } else {
        path = std::string(v.xdgRuntimeDir) + "/" + name;
    }
    const bool there = v.socketExists ? v.socketExists(path) : socketThere(path);
    return there ? std::string() : "no Wayland socket " + path;
}

} // namespace

VideoDriverChoice chooseVideoDrivers(const DisplayVariables& v) {
    VideoDriverChoice c;
    c.where = variable("DISPLAY", v.display) + ", " + variable("WAYLAND_DISPLAY", v.waylandDisplay);
    if (set(v.sdlVideoDriver)) {
        c.where += std::string(", SDL_VIDEODRIVER=") + v.sdlVideoDriver;
        c.tried = v.sdlVideoDriver;
        // Only the exact value is checked: a list such as "wayland,x11" goes through without a
        // look at the socket.
        if (std::string_view(v.sdlVideoDriver) == "wayland") c.noDisplay = waylandProblem(v);
        return c;
    }
    if (set(v.display)) {
        add(c.drivers, "x11");
        add(c.tried, "x11", ", ");
    }
    // With both variables set and no socket, drivers is "x11", tried is "x11, wayland" and
    // noDisplay holds the reason.
    if (set(v.waylandDisplay)) {
        add(c.tried, "wayland", ", ");
        c.noDisplay = waylandProblem(v);
        if (c.noDisplay.empty()) add(c.drivers, "wayland");
    }
    // Tests tried, not drivers: a Wayland display without its socket leaves drivers empty too, but
    // has already given its own reason.
    if (c.tried.empty()) {
        c.tried = "none";
        c.noDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return c;
}

std::string displayFailure(const VideoDriverChoice& c, const std::string& sdlError) {
    std::string reason = sdlError;
    if (!c.noDisplay.empty()) add(reason, c.noDisplay, "; ");
    return reason + " (video drivers tried: " + c.tried + "; " + c.where + ")";
}

} // namespace display
