/*
 * Works out from environment values which SDL video drivers to try, and words the reason when no
 * display can be opened. The backend calls chooseVideoDrivers first, asks the compositor if
 * `wayland` is set, and calls leaveOutWayland if that answer falls short. Empty `drivers` with a
 * reason in `noDisplay` makes it give up before SDL starts; empty `drivers` without one leaves the
 * choice to SDL. `tried` and `where` serve the failure text.
 */
#include "platform/display/sdl/video_drivers.h"

#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace display {

namespace {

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
    const std::string name = set(v.waylandDisplay) ? v.waylandDisplay : "wayland-0";
    std::string path;
    if (name.front() == '/') {
        path = name;
    } else if (!set(v.xdgRuntimeDir)) {
        return "no Wayland socket for " + name + ", as XDG_RUNTIME_DIR is not set";
    } else {
        path = std::string(v.xdgRuntimeDir) + "/" + name;
    }
    // A caller's socketExists, when given, answers in place of the file system.
    const bool there = v.socketExists ? v.socketExists(path) : socketThere(path);
    return there ? std::string() : "no Wayland socket " + path;
}

// The items of a comma-separated list.
std::vector<std::string> items(const std::string& list) {
    std::vector<std::string> all;
    std::size_t from = 0;
    for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        all.push_back(list.substr(from, comma - from));
    // The rest after the last comma is an item too, so an empty list gives one empty item.
    all.push_back(list.substr(from));
    return all;
}

} // namespace

// The program's own choice wins over SDL_VIDEODRIVER, which wins over the display variables.
VideoDriverChoice chooseVideoDrivers(const DisplayVariables& v) {
    VideoDriverChoice c;
    c.where = variable("DISPLAY", v.display) + ", " + variable("WAYLAND_DISPLAY", v.waylandDisplay);
    if (set(v.desktop)) {
        const std::string_view desktop = v.desktop;
        c.where += std::string(", QOR_DISPLAY=") + v.desktop;
        c.tried = v.desktop;
        if (desktop == "wayland") {
            c.noDisplay = waylandProblem(v);
            c.wayland = c.noDisplay.empty();
        } else if (!set(v.display)) {
            c.noDisplay = "DISPLAY is not set";
        }
        if (c.noDisplay.empty()) c.drivers = v.desktop;
        return c;
    }
    if (set(v.sdlVideoDriver)) {
        c.where += std::string(", SDL_VIDEODRIVER=") + v.sdlVideoDriver;
        c.tried = v.sdlVideoDriver;
        // `drivers` stays empty here, so SDL follows its own variable. A list such as
        // "wayland,x11" gets no socket check, since another driver may still do.
        for (const std::string& d : items(c.tried))
            c.wayland = c.wayland || d == "wayland";
        if (std::string_view(v.sdlVideoDriver) == "wayland") {
            c.noDisplay = waylandProblem(v);
            c.wayland = c.noDisplay.empty();
        }
        return c;
    }
    if (set(v.display)) {
        add(c.drivers, "x11");
        add(c.tried, "x11", ", ");
    }
    if (set(v.waylandDisplay)) {
        add(c.tried, "wayland", ", ");
        // With x11 already in `drivers`, a reason noted here does not stop the start; it is kept
        // for the failure text.
        c.noDisplay = waylandProblem(v);
        c.wayland = c.noDisplay.empty();
        if (c.wayland) add(c.drivers, "wayland");
    }
    if (c.tried.empty()) {
        c.tried = "none";
        c.noDisplay = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    return c;
}

void leaveOutWayland(VideoDriverChoice& c, const std::string& why) {
    if (!c.wayland) return;
    c.wayland = false;
    std::string rest;
    // With SDL_VIDEODRIVER "wayland,x11" `drivers` is empty, so `tried` is split and "x11"
    // remains. "wayland" alone leaves nothing, and the reason added below ends the start.
    for (const std::string& d : items(c.drivers.empty() ? c.tried : c.drivers))
        if (d != "wayland") add(rest, d);
    c.drivers = rest;
    add(c.noDisplay, why, "; ");
}

std::string displayFailure(const VideoDriverChoice& c, const std::string& sdlError) {
    std::string reason = sdlError;
    if (!c.noDisplay.empty()) add(reason, c.noDisplay, "; ");
    return reason + " (video drivers tried: " + c.tried + "; " + c.where + ")";
}

} // namespace display
