// Keyboard focus, activation of top-level windows and mouse capture.
#include "platform/display/display.h"
#include "platform/user/focus_state.h"
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

namespace {

// Being enabled is not part of this test; restoreLastFocus checks that separately.
bool canTakeFocus(Window* w) {
    return w && !w->destroying && isVisibleTree(w);
}

} // namespace

HWND firstTabStop(HWND dialog) {
    Window* d = findWindow(dialog);
    if (!d) return 0;
    // Only direct children are looked at, in list order, and each is judged by its own style bits.
    for (HWND c : d->children) {
        Window* w = findWindow(c);
        if (w && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
            return c;
    }
    return 0;
}

bool restoreLastFocus(HWND topLevel) {
    Window* top = findWindow(topLevel);
    if (!top) return false;
    const HWND last = top->lastFocus;
    Window* w = findWindow(last);
    // The remembered handle may be out of date: its window can since have been destroyed, moved
    // elsewhere, hidden or disabled, so each case is checked before the focus goes there.
    if (!w || !isSelfOrDescendant(topLevel, last) || !canTakeFocus(w) || !isEnabledTree(w))
        return false;
    SetFocus(last);
    return true;
}

void activate(HWND hwnd, WORD how) {
    UserState& s = core();
    Window* w = findWindow(hwnd);
    // Child windows and the window already active are left alone, so repeated calls send no
    // messages.
    if (!w || w->parent != 0 || s.active == hwnd) return;
    const HWND old = s.active;
    if (Window* o = findWindow(old)) {
        // The focus is noted before the messages go out, since their handlers may move it.
        if (isSelfOrDescendant(old, s.focus)) o->lastFocus = s.focus;
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
        if (core().active != old) return; // activation changed meanwhile
    }
    // The handlers may have destroyed the window, so the pointer from before the messages cannot
    // be used.
    if (!(w = findWindow(hwnd))) return;
    s.active = hwnd;
    auto& tops = s.topLevels;
    // The front of this list is the topmost window; WindowFromPoint and activateNext both search
    // from there.
    tops.erase(std::remove(tops.begin(), tops.end(), hwnd), tops.end());
    tops.insert(tops.begin(), hwnd);
    if (w->surfaceId) display::backend().raiseSurface(w->surfaceId);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwnd, WM_ACTIVATE, how, MAKELPARAM(old, w->iconic ? 1 : 0));
    // A window that took no focus on activation leaves the keyboard to itself.
    if (core().active == hwnd && core().focus != 0 && !isSelfOrDescendant(hwnd, core().focus))
        SetFocus(0);
}

void activateNext(HWND leaving) {
    UserState& s = core();
    Window* l = findWindow(leaving);
    HWND next = 0;
    // A visible, enabled owner comes first, so closing a dialog returns to the window that owns
    // it; otherwise the topmost usable window is taken.
    if (l && l->owner) {
        Window* o = findWindow(l->owner);
        if (o && !o->destroying && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED))
            next = l->owner;
    }
    for (std::size_t i = 0; next == 0 && i < s.topLevels.size(); ++i) {
        const HWND h = s.topLevels[i];
        Window* w = findWindow(h);
        if (h == leaving || !w || w->destroying) continue;
        if ((w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) next = h;
    }
    if (next != 0) {
        activate(next, WA_ACTIVE);
        return;
    }
    deactivate(leaving);
}

void deactivate(HWND leaving) {
    UserState& s = core();
    Window* l = findWindow(leaving);
    if (s.active != leaving || !l) return;
    if (isSelfOrDescendant(leaving, s.focus)) l->lastFocus = s.focus;
    SendMessage(leaving, WM_NCACTIVATE, FALSE, 0);
    SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
    // A handler may already have activated another window, and that choice must stand.
    if (core().active == leaving) core().active = 0;
    if (isSelfOrDescendant(leaving, core().focus)) SetFocus(0);
}

void moveFocusOff(HWND hwnd) {
    UserState& s = core();
    Window* w = findWindow(hwnd);
    if (!w) return;
    if (isSelfOrDescendant(hwnd, s.capture)) s.capture = 0;
    if (w->parent == 0) {
        // Activation moves on first, as it may take the focus along; the next line clears the
        // focus only if it is still inside the leaving window.
        if (s.active == hwnd) activateNext(hwnd);
        if (isSelfOrDescendant(hwnd, core().focus)) SetFocus(0);
        return;
    }
    if (isSelfOrDescendant(hwnd, s.focus)) {
        Window* p = findWindow(w->parent);
        // The focus passes to the parent, or to nothing if the parent is being destroyed too.
        SetFocus(p && !p->destroying ? w->parent : HWND(0));
    }
}

} // namespace user

using user::core;
using user::findWindow;

HWND GetFocus() {
    return core().focus;
}

HWND SetFocus(HWND hwnd) {
    user::UserState& s = core();
    const HWND old = s.focus;
    if (hwnd == old) return old;
    if (hwnd != 0) {
        user::Window* w = findWindow(hwnd);
        if (!w || w->destroying) return 0;
        const HWND top = user::topLevelOf(hwnd);
        // Focus belongs in the active top-level window, so that one is activated first. Its
        // handlers may set the focus themselves or destroy `hwnd`, hence the two checks after it.
        if (top != s.active) {
            user::activate(top, WA_ACTIVE);
            if (core().focus == hwnd) return old;
            if (!findWindow(hwnd)) return 0;
        }
    }
    // Read again, because the activation above may have moved the focus; `old` is kept for the
    // return value.
    const HWND before = core().focus;
    if (findWindow(before)) {
        // The focus still names the losing window while this message runs, which is how the next
        // line can notice a handler that moved it.
        SendMessage(before, WM_KILLFOCUS, hwnd, 0);
        if (core().focus != before) return old; // the focus moved meanwhile
    }
    if (hwnd != 0 && !findWindow(hwnd)) {
        // The window was destroyed during WM_KILLFOCUS, so nothing has the focus now.
        core().focus = 0;
        return old;
    }
    // Stored before WM_SETFOCUS is sent, so GetFocus inside the handler already returns the new
    // window.
    core().focus = hwnd;
    if (hwnd != 0) {
        // A top-level window remembers the control that had the focus in it last.
        const HWND topLevel = user::topLevelOf(hwnd);
        if (user::Window* top = findWindow(topLevel); top && topLevel != hwnd)
            top->lastFocus = hwnd;
        SendMessage(hwnd, WM_SETFOCUS, before, 0);
    }
    return old;
}

HWND GetActiveWindow() {
    return core().active;
}

HWND SetActiveWindow(HWND hwnd) {
    const HWND old = core().active;
    // A child may be passed too; its top-level window is the one activated.
    const HWND top = user::topLevelOf(hwnd);
    if (top != 0) user::activate(top, WA_ACTIVE);
    return old;
}

HWND SetCapture(HWND hwnd) {
    const HWND old = core().capture;
    // An unknown handle, 0 included, ends the capture.
    core().capture = findWindow(hwnd) ? hwnd : HWND(0);
    return old;
}

void ReleaseCapture() {
    core().capture = 0;
}

HWND GetCapture() {
    return core().capture;
}
