// The caret: one for the thread. It blinks by inverting its rectangle in the
// shown pixels, timed by the waits of GetMessage; no message reaches the
// program for it.
#include "platform/display/display.h"
#include "platform/user/caret_state.h"
#include "platform/user/window_geometry.h"

namespace user {

namespace {

std::uint32_t now() {
    return display::backend().nowMs();
}

// The owner draws on its top-level window's surface, so that window must be presented again for a
// caret change to appear.
void markShown() {
    CaretState& c = core().caret;
    if (Window* top = topLevelOf(findWindow(c.owner))) top->needsPresent = true;
}

// Setting the state it already has asks for no presentation, so hiding a caret that is in its off
// phase costs nothing.
void setOn(bool on) {
    CaretState& c = core().caret;
    if (c.on == on) return;
    c.on = on;
    markShown();
}

// Shown afresh: on at once, the next blink a full period later.
void restartBlink() {
    CaretState& c = core().caret;
    c.on = true;
    markShown();
    c.nextToggle = now() + c.blinkMs;
}

} // namespace

// False when the caret is off, hidden, under another top-level window or wholly clipped away. The
// caret's position is relative to the client area, so the placement's origin is added before
// clipping.
bool caretRectOnSurface(Window* top, RECT* r) {
    CaretState& c = core().caret;
    if (!c.on || c.hideCount > 0 || c.owner == 0) return false;
    Window* w = findWindow(c.owner);
    if (!w || topLevelOf(w) != top) return false;
    Placement p;
    if (!clientPlacement(w, &p)) return false;
    *r = intersect(RECT{p.origin.x + c.x, p.origin.y + c.y, p.origin.x + c.x + c.width,
                        p.origin.y + c.y + c.height},
                   p.clip);
    return !isEmpty(*r);
}

// With the next toggle at 1500 and the clock at 1200 this gives 300; once the time has passed it
// gives 0.
int caretWaitMs() {
    CaretState& c = core().caret;
    if (c.owner == 0 || c.hideCount > 0 || c.blinkMs == 0) return -1;
    const std::uint32_t t = now();
    return c.nextToggle <= t ? 0 : int(c.nextToggle - t);
}

void caretTick() {
    CaretState& c = core().caret;
    if (c.owner == 0 || c.hideCount > 0) return;
    const std::uint32_t t = now();
    if (t < c.nextToggle) return;
    setOn(!c.on);
    // Counted from the present time, not from the missed deadline: a toggle due at 1500 but run at
    // 1700 with a 500 ms period sets 2200, so a late tick causes no burst of blinks.
    c.nextToggle = t + c.blinkMs;
}

void dropCaretOf(HWND hwnd) {
    if (core().caret.owner == hwnd) DestroyCaret();
}

} // namespace user

using user::core;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
    if (!user::findWindow(hwnd)) return FALSE;
    DestroyCaret();
    user::CaretState& c = core().caret;
    c.owner = hwnd;
    c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.x = c.y = 0;
    // A new caret starts hidden, and one ShowCaret brings the count to 0 and starts the blinking.
    c.hideCount = 1;
    c.on = false;
    return TRUE;
}

void DestroyCaret() {
    user::CaretState& c = core().caret;
    if (c.owner == 0) return;
    // Must come before the reset, because finding the window to present needs the owner.
    user::setOn(false);
    // The blink time outlives the caret; the other fields return to their defaults.
    const UINT blink = c.blinkMs;
    c = user::CaretState{};
    c.blinkMs = blink;
}

void ShowCaret(HWND hwnd) {
    user::CaretState& c = core().caret;
    if (c.owner == 0 || (hwnd != 0 && hwnd != c.owner) || c.hideCount == 0) return;
    // Hides nest: after two HideCaret calls the first ShowCaret only lowers the count, and the
    // second shows the caret.
    if (--c.hideCount == 0) user::restartBlink();
}

void HideCaret(HWND hwnd) {
    user::CaretState& c = core().caret;
    if (c.owner == 0 || (hwnd != 0 && hwnd != c.owner)) return;
    if (c.hideCount++ == 0) user::setOn(false);
}

void SetCaretPos(int x, int y) {
    user::CaretState& c = core().caret;
    if (c.owner == 0) return;
    if (c.x == x && c.y == y) return;
    c.x = x;
    c.y = y;
    // Moving restarts the period, so the caret stays lit while it travels; a hidden caret only
    // stores its position.
    if (c.hideCount == 0) user::restartBlink();
}

void GetCaretPos(POINT* p) {
    if (!p) return;
    p->x = core().caret.x;
    p->y = core().caret.y;
}

void SetCaretBlinkTime(UINT ms) {
    // The toggle already scheduled keeps its time; the new period counts from the next toggle or
    // restart.
    core().caret.blinkMs = ms;
}

UINT GetCaretBlinkTime() {
    return core().caret.blinkMs;
}
