// The painting calls: invalidating, validating, updating at once.
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

namespace {

// What is left of `update` once `done` is valid, as one rectangle: a band cut
// off one side, everything, or (when `done` lies inside) the whole of it.
RECT subtract(const RECT& update, const RECT& done) {
    const RECT cut = intersect(update, done);
    if (isEmpty(cut)) return update;
    if (cut.left <= update.left && cut.right >= update.right) {
        if (cut.top <= update.top && cut.bottom >= update.bottom) return RECT{};
        if (cut.top <= update.top)
            return RECT{update.left, cut.bottom, update.right, update.bottom};
        if (cut.bottom >= update.bottom)
            return RECT{update.left, update.top, update.right, cut.top};
    }
    if (cut.top <= update.top && cut.bottom >= update.bottom) {
        if (cut.left <= update.left)
            return RECT{cut.right, update.top, update.right, update.bottom};
        if (cut.right >= update.right)
            return RECT{update.left, update.top, cut.left, update.bottom};
    }
    return update;
}

// The window and then its invalid descendants, parents first.
void updateTree(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || !isVisibleTree(w)) return;
    if (w->invalid) SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!(w = findWindow(hwnd))) return;
    const std::vector<HWND> children = w->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        updateTree(*it);
}

} // namespace

} // namespace user

using user::findWindow;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (hwnd == 0) {
        // The whole screen: every top-level window.
        for (HWND h : user::core().topLevels)
            user::invalidateWindowFrame(findWindow(h));
        return TRUE;
    }
    user::Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    user::invalidateWindow(w, rect, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    user::Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        user::clearUpdate(w);
        return TRUE;
    }
    const RECT left = user::subtract(w->update, *rect);
    if (user::isEmpty(left)) {
        const bool nc = w->ncDirty;
        user::clearUpdate(w);
        if (nc) user::setUpdate(w, RECT{}, true);
    } else {
        user::setUpdate(w, left, false);
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    user::Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    const RECT u = w->update;
    if (rect) *rect = u;
    if (erase && w->erase && !user::isEmpty(u)) {
        w->erase = false;
        const HDC hdc = GetDC(hwnd);
        SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
        ReleaseDC(hwnd, hdc);
    }
    return user::isEmpty(u) ? FALSE : TRUE;
}

void UpdateWindow(HWND hwnd) {
    user::updateTree(hwnd);
    user::presentDrawnNow();
}
