// Showing, hiding, minimising and enabling windows.
#include "platform/display/display.h"
#include "platform/user/focus_state.h"
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

namespace {

// Shared by the showing commands of ShowWindow. A window that already has WS_VISIBLE gets no
// WM_SHOWWINDOW, yet a top-level one is still activated when `activateIt` asks for it.
void show(HWND hwnd, bool activateIt) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    if (!(w->style & WS_VISIBLE)) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        // The handler of WM_SHOWWINDOW may have destroyed the window or shown it itself, so both
        // the pointer and the style bit are looked up again before anything is changed.
        if (!(w = findWindow(hwnd))) return;
        if (!(w->style & WS_VISIBLE)) {
            w->style |= WS_VISIBLE;
            if (w->parent == 0) {
                if (w->surfaceId) display::backend().showSurface(w->surfaceId, true);
                // presentDirty skips hidden windows, and a surface without new drawing as well;
                // this flag gets the pixels handed over even when nothing was painted since.
                w->needsPresent = true;
            }
            invalidateWindowFrame(w);
        }
    }
    if (w->parent == 0 && activateIt && !(w->style & WS_DISABLED)) activate(hwnd, WA_ACTIVE);
}

void hide(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = findWindow(hwnd)) || !(w->style & WS_VISIBLE)) return;
    // Must be read before WS_VISIBLE is cleared, because isVisibleTree tests the window's own bit
    // too and would then be false every time.
    const bool wasShown = isVisibleTree(w);
    moveFocusOff(hwnd);
    // Moving the focus can run window procedures, so the old pointer is not used after it.
    if (!(w = findWindow(hwnd))) return;
    w->style &= ~WS_VISIBLE;
    validateTree(w);
    if (w->parent == 0) {
        if (w->surfaceId) display::backend().showSurface(w->surfaceId, false);
    } else if (wasShown) {
        // `rect` is in the parent's client coordinates, which is the area the parent has to
        // repaint. Under a hidden ancestor nothing was on view, so nothing is invalidated.
        invalidateParentArea(w, w->rect);
    }
}

void minimise(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || w->iconic) return;
    // Set before WM_SIZE goes out, so that IsIconic is already true inside the handler and a
    // nested minimise returns at once.
    w->iconic = true;
    if (w->parent == 0 && w->surfaceId) display::backend().minimizeSurface(w->surfaceId);
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

void restore(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || !w->iconic) return;
    w->iconic = false;
    // Minimising here leaves `client` alone, so the old size is still there to report: width in
    // the low word, height in the high one. A client area of 640 x 480 gives 0x01E00280.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(WORD(rectWidth(w->client)), WORD(rectHeight(w->client))));
    if ((w = findWindow(hwnd))) invalidateWindowFrame(w);
}

} // namespace

} // namespace user

using user::findWindow;

BOOL ShowWindow(HWND hwnd, int cmd) {
    user::Window* w = findWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    // Taken before the switch, since the commands change the bit. It is the window's own bit,
    // whereas IsWindowVisible also asks the ancestors.
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    switch (cmd) {
    case SW_HIDE: user::hide(hwnd); break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA: user::show(hwnd, false); break;
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        user::show(hwnd, false);
        user::minimise(hwnd);
        break;
    case SW_SHOWMINIMIZED:
        user::show(hwnd, true);
        user::minimise(hwnd);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        user::show(hwnd, true);
        user::restore(hwnd);
        break;
    default: user::show(hwnd, true); break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    return w && user::isVisibleTree(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    return w && w->iconic ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    user::Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state: no WM_ENABLE is sent. With `enable` TRUE and `wasDisabled`
    // FALSE both sides are true, and FALSE is returned.
    if (bool(enable) == !wasDisabled) return wasDisabled;
    // As in 3.1 nothing moves the focus: a disabled window simply takes no input.
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The capture may lie with a descendant, which would go on getting the mouse although its
    // ancestor is disabled.
    if (!enable && user::isSelfOrDescendant(hwnd, GetCapture())) ReleaseCapture();
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (w->parent == 0) {
        if (w->style & WS_VISIBLE) user::activate(hwnd, WA_ACTIVE);
        return TRUE;
    }
    user::Window* p = findWindow(w->parent);
    if (!p) return FALSE;
    auto& list = p->children;
    // Taken out first and then put at the front, so that the handle stays in the list once. The
    // front of `children` is the top.
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    list.insert(list.begin(), hwnd);
    user::invalidateWindowFrame(w);
    return TRUE;
}
