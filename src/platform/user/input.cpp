// Backend events become the old input messages: the mouse goes to the window
// under the pointer (or the capturing one), keys to the focus window (or the
// active window when nothing has the focus). A disabled window and everything
// in it takes no input.
#include "platform/user/input.h"

#include "platform/text/codepage.h"
#include "platform/user/focus_state.h"
#include "platform/user/paint.h"
#include "platform/user/testing.h"
#include "platform/user/window_geometry.h"

#include <chrono>
#include <cstdlib>

namespace user {

namespace {

constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;
// Lies outside the HT codes, the lowest of which is HTERROR (-2), so mouseEvent can tell it from
// an ordinary hit-test answer.
constexpr LRESULT kEaten = -100; // a disabled window was hit

// Microseconds on the steady clock, which does not jump when the system time is set. Only the
// difference between two readings means anything.
std::int64_t wallMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Hit {
    HWND hwnd = 0;
    LRESULT code = HTNOWHERE;
};

// The old hit test: the topmost visible child under the point, down the tree;
// a window answering HTTRANSPARENT lets the windows beneath it have the point.
Hit hitTest(Window* w, POINT screen) {
    // Not HTTRANSPARENT, so the caller's search stops here: a disabled child blocks the point
    // instead of passing it to a sibling or parent beneath.
    if (w->style & WS_DISABLED) return Hit{w->handle, kEaten};
    const HWND self = w->handle;
    const RECT client = clientRectOnScreen(w);
    if (PtInRect(&client, screen)) {
        // A copy, because the WM_NCHITTEST sent further down the tree runs window procedures that
        // may create, destroy or reorder children during this loop. For the same reason each
        // handle is looked up again.
        const std::vector<HWND> children = w->children;
        for (HWND c : children) {
            Window* cw = findWindow(c);
            if (!cw || !(cw->style & WS_VISIBLE)) continue;
            const RECT r = windowRectOnScreen(cw);
            if (!PtInRect(&r, screen)) continue;
            const Hit h = hitTest(cw, screen);
            if (h.code != HTTRANSPARENT) return h;
        }
    }
    // The children's handlers may have destroyed this window, so from here on only the saved
    // handle is used, not w. The empty Hit makes mouseEvent drop the event.
    if (!findWindow(self)) return Hit{};
    return Hit{self,
               SendMessage(self, WM_NCHITTEST, 0, MAKELPARAM(WORD(screen.x), WORD(screen.y)))};
}

// The MK_ flags for wParam. mouseEvent updates the buttons first, so a left press carries
// MK_LBUTTON and its release no longer does.
WPARAM keyFlags() {
    const UserState& s = core();
    WPARAM f = WPARAM(s.mouse.buttons);
    if (s.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (s.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

UINT buttonMessage(int button, bool down) {
    switch (button) {
    case 2: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case 3: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    }
}

int buttonBit(int button) {
    return button == 2 ? MK_MBUTTON : button == 3 ? MK_RBUTTON : MK_LBUTTON;
}
int buttonKey(int button) {
    return button == 2 ? VK_MBUTTON : button == 3 ? VK_RBUTTON : VK_LBUTTON;
}

// A second press within the time and distance of the first becomes a double click.
UINT maybeDoubleClick(HWND hwnd, UINT down, std::uint32_t time, POINT pt, bool wantsDouble) {
    MouseState::LastDown& last = core().mouse.lastDown;
    const bool isDouble = wantsDouble && last.valid && last.hwnd == hwnd && last.message == down &&
                          time - last.time <= kDoubleClickMs &&
                          std::abs(pt.x - last.pt.x) <= kDoubleClickDistance &&
                          std::abs(pt.y - last.pt.y) <= kDoubleClickDistance;
    if (isDouble) {
        // Clearing the pair makes a third quick press count as a first one again: three fast
        // clicks give down, double click, down.
        last.valid = false;
        return down + 2; // WM_xBUTTONDBLCLK follows WM_xBUTTONUP
    }
    // A press that completes no pair starts a new one, even if it came too late or too far from
    // the one before.
    last = MouseState::LastDown{hwnd, down, time, pt, true};
    return down;
}

// WM_MOUSEACTIVATE for a press in an inactive top-level window; false: eaten.
bool mouseActivate(HWND target, LRESULT hit, UINT message) {
    const HWND top = topLevelOf(target);
    // Nothing to ask when the press falls in the window that is already active.
    if (top == 0 || top == core().active) return true;
    const LRESULT r = SendMessage(target, WM_MOUSEACTIVATE, top, MAKELPARAM(WORD(hit), message));
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
    // The two ANDEAT answers swallow the press. mouseEvent then returns before maybeDoubleClick,
    // so a swallowed press does not count as the first of a double click.
    return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

void mouseEvent(const display::Event& e) {
    UserState& s = core();
    Window* top = findWindow(windowOfSurface(e.surface));
    if (!top) return;
    setModifiers(e.shift, e.ctrl, e.alt);
    const bool down = e.type == display::EventType::MouseDown;
    const bool up = e.type == display::EventType::MouseUp;
    if (down || up) {
        // Recorded before any of the returns below, so the button state stays right even when a
        // hidden or disabled window keeps the event from becoming a message.
        setKeyDown(buttonKey(e.button), down);
        if (down)
            s.mouse.buttons |= buttonBit(e.button);
        else
            s.mouse.buttons &= ~buttonBit(e.button);
    }
    // Event coordinates are relative to the top-level window's client area: with its origin at
    // (100, 80), an event at (5, 7) is screen point (105, 87).
    const POINT origin = clientOriginOnScreen(top);
    const POINT screen{origin.x + e.x, origin.y + e.y};
    Hit hit;
    if (Window* cap = findWindow(s.capture)) {
        // The capturing window gets client messages wherever the pointer is, so its client
        // coordinates may be negative or beyond its size.
        hit = Hit{cap->handle, HTCLIENT};
    } else {
        if (!(top->style & WS_VISIBLE)) return;
        hit = hitTest(top, screen);
        if (hit.hwnd == 0) return;
        if (hit.code == kEaten) {
            SetCursor(LoadCursor(0, IDC_ARROW()));
            return;
        }
    }
    UINT message = down ? buttonMessage(e.button, true)
                   : up ? buttonMessage(e.button, false)
                        : WM_MOUSEMOVE;
    // Under capture neither the cursor nor the activation is negotiated. The message passed here
    // is still the plain press; a double click is decided later.
    if (s.capture == 0) {
        SendMessage(hit.hwnd, WM_SETCURSOR, hit.hwnd, MAKELPARAM(WORD(hit.code), message));
        if (down && !mouseActivate(hit.hwnd, hit.code, message)) return;
    }
    // The handlers of WM_SETCURSOR and WM_MOUSEACTIVATE may have destroyed the window, so it is
    // looked up only after them.
    Window* target = findWindow(hit.hwnd);
    if (!target) return;
    MSG m;
    m.hwnd = hit.hwnd;
    m.time = e.timeMs;
    m.pt = screen;
    const bool client = hit.code == HTCLIENT;
    if (client) {
        const POINT o = clientOriginOnScreen(target);
        // In the client area double clicks are made only for classes that ask for them; in the
        // non-client area below they are made regardless of class style.
        const bool wantsDouble = target->cls && (target->cls->wc.style & CS_DBLCLKS);
        if (down) message = maybeDoubleClick(hit.hwnd, message, e.timeMs, screen, wantsDouble);
        m.message = message;
        m.wParam = keyFlags();
        m.lParam = MAKELPARAM(WORD(screen.x - o.x), WORD(screen.y - o.y));
    } else {
        // Non-client messages: WM_NCMOUSEMOVE = WM_MOUSEMOVE - 0x160 and so on.
        if (down) message = maybeDoubleClick(hit.hwnd, message, e.timeMs, screen, true);
        // For example WM_LBUTTONDOWN, 0x201, becomes 0xA1, and the double click 0x203 becomes
        // 0xA3. These messages carry the hit code and screen coordinates instead of key flags and
        // client coordinates.
        m.message = UINT(message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE));
        m.wParam = WPARAM(hit.code);
        m.lParam = MAKELPARAM(WORD(screen.x), WORD(screen.y));
    }
    queueInput(m);
}

// Keys go to the focus window, or to the active window while nothing has it.
HWND keyTarget() {
    const UserState& s = core();
    const HWND h = findWindow(s.focus) ? s.focus : s.active;
    Window* w = findWindow(h);
    // A disabled ancestor also blocks the keys; they are dropped, not passed on to another window.
    if (!w || !isEnabledTree(w)) return 0;
    return h;
}

void keyEvent(const display::Event& e) {
    UserState& s = core();
    setModifiers(e.shift, e.ctrl, e.alt);
    const bool down = e.type == display::EventType::KeyDown;
    const int vk = e.virtualKey & 0xFF;
    const bool wasDown = (s.keys[std::size_t(vk)] & 0x80) != 0;
    // The key state follows the event even when no window can take the key.
    setKeyDown(vk, down);
    const HWND target = keyTarget();
    if (target == 0) return;
    // Ctrl+Alt together stays an ordinary key, as AltGr needs. The release of Alt is named
    // separately because the event may no longer report Alt as held.
    const bool sys = (e.alt && !e.ctrl) || vk == VK_F10 || (vk == VK_MENU && !down);
    MSG m;
    m.hwnd = target;
    m.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    m.wParam = WPARAM(vk);
    // Repeat count 1 in the low word, bit 29 for Alt, bit 30 for a key that was already down, bit
    // 31 for a release. Without Alt a first press gives 1, an auto-repeat 0x40000001 and a release
    // 0xC0000001.
    DWORD lp = 1;
    if (e.alt) lp |= 1u << 29;
    if (wasDown) lp |= 1u << 30;
    if (!down) lp |= 1u << 31;
    m.lParam = LPARAM(lp);
    m.time = e.timeMs;
    queueInput(m);
}

void textEvent(const display::Event& e) {
    if (e.alt && !e.ctrl) return; // Alt+key makes WM_SYSCHAR from the key itself
    const HWND target = keyTarget();
    if (target == 0) return;
    // One WM_CHAR per byte of the converted text, all to the target found above.
    for (char c : text::utf8ToAnsi(e.text, 0)) {
        if (c == '\0') continue;
        MSG m;
        m.hwnd = target;
        m.message = WM_CHAR;
        // Through unsigned char, since a byte such as 0xE4 would be negative where char is signed
        // and would spread its sign into wParam.
        m.wParam = WPARAM(static_cast<unsigned char>(c));
        m.lParam = 1;
        m.time = e.timeMs;
        queueInput(m);
    }
}

void wheelEvent(const display::Event& e) {
    setModifiers(e.shift, e.ctrl, e.alt);
    const HWND target = keyTarget();
    if (target == 0 || e.wheel == 0) return;
    Window* top = findWindow(windowOfSurface(e.surface));
    const POINT o = top ? clientOriginOnScreen(top) : POINT{};
    // The count must fit a signed byte: unclamped, 200 would wrap to -56.
    const int steps = std::max(-127, std::min(127, e.wheel));
    MSG m;
    m.hwnd = target;
    m.message = WM_MOUSEWHEEL;
    // Signed steps in the high byte, key flags in the low one: 3 steps up give 0x0300, one step
    // down 0xFF00 when no key or button is held.
    m.wParam = WPARAM((WORD(std::uint8_t(std::int8_t(steps))) << 8) | (keyFlags() & 0xFF));
    m.lParam = MAKELPARAM(WORD(o.x + e.x), WORD(o.y + e.y));
    m.time = e.timeMs;
    queueInput(m);
}

void windowEvent(const display::Event& e) {
    const HWND h = windowOfSurface(e.surface);
    Window* w = findWindow(h);
    if (!w) return;
    switch (e.type) {
    // Only a request: it waits in the input queue like a key or click, and the window's procedure
    // decides what closing means.
    case display::EventType::Close: {
        MSG m;
        m.hwnd = h;
        m.message = WM_SYSCOMMAND;
        m.wParam = SC_CLOSE;
        m.time = e.timeMs;
        queueInput(m);
        break;
    }
    case display::EventType::FocusIn:
        // A window that is already active is not activated a second time.
        if (core().active != h && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
            activate(h, WA_ACTIVE);
        break;
    case display::EventType::FocusOut:
        // The user went to another program (or to another of ours, whose FocusIn
        // follows): the window only loses its activation, as the old platform did.
        if (core().active == h) deactivate(h);
        break;
    case display::EventType::Moved: {
        // The event gives the client area's new origin. Both differences are taken before the
        // rectangles change; from (100, 80) to (110, 80) they are 10 and 0.
        const int dx = e.x - clientOriginOnScreen(w).x, dy = e.y - clientOriginOnScreen(w).y;
        // The position is already known, so no WM_MOVE is sent.
        if (dx == 0 && dy == 0) break;
        // Window and client rectangle shift by the same amount, which keeps the frame around the
        // client area unchanged.
        w->rect = offset(w->rect, dx, dy);
        w->client = offset(w->client, dx, dy);
        SendMessage(h, WM_MOVE, 0, MAKELPARAM(WORD(e.x), WORD(e.y)));
        break;
    }
    case display::EventType::Minimized:
        // Set before WM_SIZE is sent, so that the handler already finds the window marked as
        // minimized.
        w->iconic = true;
        SendMessage(h, WM_SIZE, SIZE_MINIMIZED, 0);
        break;
    case display::EventType::Restored:
        if (!w->iconic) break;
        w->iconic = false;
        SendMessage(h, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(WORD(rectWidth(w->client)), WORD(rectHeight(w->client))));
        // The WM_SIZE handler may have destroyed the window, so the old pointer cannot be used for
        // the repaint.
        if ((w = findWindow(h))) {
            invalidateWindowFrame(w);
            w->needsPresent = true;
        }
        break;
    default: break;
    }
}

} // namespace

void setKeyDown(int vk, bool down) {
    BYTE& k = core().keys[std::size_t(vk & 0xFF)];
    // Only the change from up to down counts, so auto-repeat neither flips the toggle bit nor
    // marks a new press. Starting at 0x00, a press gives 0x81, its release 0x01, the next press
    // 0x80 and its release 0x00.
    if (down && !(k & 0x80)) {
        k ^= 0x01; // toggled on each press
        core().pressedSinceAsked[std::size_t(vk & 0xFF)] = true;
    }
    k = down ? BYTE(k | 0x80) : BYTE(k & ~0x80);
}

// Brings the held bits in line with what an event reports, which also corrects a modifier whose
// own key event never came. Toggle bits and pressedSinceAsked stay untouched.
void setModifiers(bool shift, bool ctrl, bool alt) {
    auto& k = core().keys;
    k[VK_SHIFT] = shift ? BYTE(k[VK_SHIFT] | 0x80) : BYTE(k[VK_SHIFT] & ~0x80);
    k[VK_CONTROL] = ctrl ? BYTE(k[VK_CONTROL] | 0x80) : BYTE(k[VK_CONTROL] & ~0x80);
    k[VK_MENU] = alt ? BYTE(k[VK_MENU] | 0x80) : BYTE(k[VK_MENU] & ~0x80);
}

void queueInput(const MSG& msg) {
    auto& q = core().input;
    // Only the newest entry may be replaced. Merging past a click would move the pointer's path
    // across it and change the order the window sees.
    if (msg.message == WM_MOUSEMOVE && !q.empty() && q.back().message == WM_MOUSEMOVE &&
        q.back().hwnd == msg.hwnd) {
        q.back() = msg;
        return;
    }
    q.push_back(msg);
}

void convertEvent(const display::Event& e) {
    using display::EventType;
    switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: mouseEvent(e); break;
    case EventType::Wheel: wheelEvent(e); break;
    case EventType::KeyDown:
    case EventType::KeyUp: keyEvent(e); break;
    case EventType::Text: textEvent(e); break;
    default: windowEvent(e); break;
    }
}

void pollBackend(bool force, int mostEvents) {
    display::Backend& b = display::backend();
    const int interval = b.pollIntervalMs();
    if (interval > 0 && !force) {
        const std::int64_t now = wallMicros();
        // The interval is in milliseconds, the clock in microseconds: 10 ms become 10000. A forced
        // poll skips this block and leaves lastPollUs as it was.
        if (now - core().lastPollUs < std::int64_t(interval) * 1000) return;
        core().lastPollUs = now;
    }
    // A handful per poll, so that a flood of input cannot starve the program.
    for (int i = 0; i < mostEvents; ++i) {
        const std::optional<display::Event> e = b.waitEvent(0);
        if (!e) break;
        convertEvent(*e);
        // Tested after the conversion, so one event is taken even if input was already waiting.
        // Later events stay with the backend until the next poll and are then hit-tested against
        // the windows, focus and capture of that moment.
        if (!core().input.empty()) break;
    }
}

} // namespace user
