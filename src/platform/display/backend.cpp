// Which backend runs: QOR_DISPLAY=headless the headless one; without it, or
// with QOR_DISPLAY=sdl, the desktop backend at the scale of QOR_SCALE, on X11
// or Wayland as found; QOR_DISPLAY=x11 or wayland the desktop backend there
// alone.
//
// The desktop backend lives in a library apart (platform/display/sdl) that
// the program's entry offers; tests and tools that only ever run headless do
// not link it.
//
// The stand-in never ends the process: openBackend says why it cannot open
// the desktop backend, and the program's entry reports that and ends.
#include "platform/display/display.h"

#include "platform/display/headless/headless.h"
#include "platform/display/scale_setting.h"
#include "platform/display/screen_setting.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace display {

namespace {

std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> b;
    return b;
}

bool set(const char* v) {
    return v != nullptr && v[0] != '\0';
}

// The desktop backend's factory, once offered.
DesktopBackendFactory& desktopFactory() {
    static DesktopBackendFactory f = nullptr;
    return f;
}

std::unique_ptr<Backend> tryDesktop(int scale, const std::string& desktop, std::string* why) {
    if (!desktopFactory()) {
        if (why) *why = "this program has no desktop backend";
        return nullptr;
    }
    return desktopFactory()(scale, why, desktop.empty() ? nullptr : desktop.c_str());
}

struct Settings {
    bool headless = false;
    std::string asked;   // QOR_DISPLAY as given: sdl, x11 or wayland (or empty)
    std::string desktop; // x11 or wayland where one was asked for
    int scale = kAutoScale;
};

// The settings of the backend that opened (openBackend keeps them).
Settings& opened() {
    static Settings s;
    return s;
}

// The settings, or nothing (with the reason) when one cannot be read.
std::optional<Settings> readSettings(std::string* why) {
    Settings s;
    const std::optional<int> scale = readScaleSetting(std::getenv("QOR_SCALE"), why);
    if (!scale) return std::nullopt;
    s.scale = *scale;
    if (!readScreenSetting(std::getenv("QOR_SCREEN"), why)) return std::nullopt;
    const char* choice = std::getenv("QOR_DISPLAY");
    if (!set(choice)) return s;
    s.headless = std::strcmp(choice, "headless") == 0;
    if (s.headless) return s;
    s.asked = choice;
    if (s.asked == "x11" || s.asked == "wayland") s.desktop = s.asked;
    if (s.asked == "sdl" || !s.desktop.empty()) return s;
    if (why)
        *why = std::string("QOR_DISPLAY=") + choice + ": must be sdl, x11, wayland or headless";
    return std::nullopt;
}

} // namespace

void offerDesktopBackend(DesktopBackendFactory factory) {
    desktopFactory() = factory;
}

bool openBackend(std::string* why) {
    if (current()) return true;
    const std::optional<Settings> s = readSettings(why);
    if (!s) return false;
    opened() = *s;
    if (s->headless) {
        current() = std::make_unique<HeadlessBackend>();
        return true;
    }
    std::string reason;
    current() = tryDesktop(s->scale, s->desktop, &reason);
    if (current()) return true;
    if (why)
        *why = (s->asked.empty() ? std::string() : "QOR_DISPLAY=" + s->asked + ": ") +
               "cannot open a display: " + reason;
    return false;
}

std::string smallScreenWarning() {
    const Settings& s = opened();
    // A factor of 1 cannot be blamed for a small desktop.
    if (!current() || s.headless || s.scale <= 1) return {};
    int w = 0, h = 0;
    current()->screenSize(&w, &h);
    if (w >= kMinLogicalWidth && h >= kMinLogicalHeight) return {};
    return "warning: QOR_SCALE=" + std::to_string(s.scale) + " leaves a screen of " +
           std::to_string(w) + "x" + std::to_string(h) + " pixels, smaller than the " +
           std::to_string(kMinLogicalWidth) + "x" + std::to_string(kMinLogicalHeight) +
           " the main window and a viewer page need";
}

Backend& backend() {
    auto& b = current();
    if (b) return *b;
    if (!openBackend(nullptr)) b = std::make_unique<HeadlessBackend>();
    return *b;
}

void installBackend(std::unique_ptr<Backend> b) {
    current() = std::move(b);
    opened() = Settings{};
}

bool hasBackend() {
    return current() != nullptr;
}

} // namespace display
