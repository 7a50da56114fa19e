// The window table: 16-bit handles that are never 0, handed out in rising
// order so that a stale handle stays invalid for as long as possible.
#include "platform/user/core_state.h"

#include "platform/display/display.h"

namespace user {

namespace {

// Window handles start above the small numbers the program uses as window
// numbers (0 to 31), so that a handle is never mistaken for one.
constexpr HWND kFirstHandle = 0x0100;
constexpr std::size_t kTableSize = 0x10000;

std::unique_ptr<UserState>& holder() {
    static std::unique_ptr<UserState> state;
    return state;
}

} // namespace

// The table grows with the handles given out, which rise from the first: a
// process of a few windows touches a few hundred slots, not all 65,536.
UserState::UserState() : nextHandle(kFirstHandle) {}

UserState& core() {
    auto& s = holder();
    if (!s) s = std::make_unique<UserState>();
    return *s;
}

void resetCoreState() {
    holder() = std::make_unique<UserState>();
}

Window* findWindow(HWND hwnd) {
    const auto& windows = core().windows;
    return hwnd != 0 && hwnd < windows.size() ? windows[hwnd].get() : nullptr;
}

Window* allocateWindow() {
    UserState& s = core();
    for (std::size_t tries = 0; tries < kTableSize; ++tries) {
        const HWND h = s.nextHandle;
        s.nextHandle = (h == 0xFFFF) ? kFirstHandle : HWND(h + 1);
        if (h < kFirstHandle) continue;
        if (h >= s.windows.size()) s.windows.resize(std::size_t(h) + 1);
        if (s.windows[h]) continue;
        s.windows[h] = std::make_unique<Window>();
        s.windows[h]->handle = h;
        return s.windows[h].get();
    }
    return nullptr;
}

void freeWindow(HWND hwnd) {
    auto& windows = core().windows;
    if (hwnd != 0 && hwnd < windows.size()) windows[hwnd].reset();
}

HWND desktopWindow() {
    UserState& s = core();
    if (s.desktop != 0 && findWindow(s.desktop)) return s.desktop;
    Window* w = allocateWindow();
    if (!w) return 0;
    int width = 640, height = 480;
    display::backend().screenSize(&width, &height);
    w->proc = DefWindowProc;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->rect = RECT{0, 0, width, height};
    w->client = w->rect;
    s.desktop = w->handle;
    return s.desktop;
}

} // namespace user
