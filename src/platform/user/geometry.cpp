// Window and client rectangles, moving windows, point conversion and finding
// the window under a point.
#include "platform/user/core_state.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"

using user::findWindow;

void GetClientRect(HWND hwnd, RECT* rect) {
    // An unknown window gives an empty rectangle, so the caller never reads stale values.
    if (!rect) return;
    user::Window* w = findWindow(hwnd);
    *rect = w ? RECT{0, 0, user::rectWidth(w->client), user::rectHeight(w->client)} : RECT{};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
    if (!rect) return;
    user::Window* w = findWindow(hwnd);
    *rect = w ? user::windowRectOnScreen(w) : RECT{};
}

void ClientToScreen(HWND hwnd, POINT* point) {
    user::Window* w = findWindow(hwnd);
    if (!w || !point) return;
    const POINT o = user::clientOriginOnScreen(w);
    point->x += o.x;
    point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point) {
    user::Window* w = findWindow(hwnd);
    if (!w || !point) return;
    const POINT o = user::clientOriginOnScreen(w);
    point->x -= o.x;
    point->y -= o.y;
}

void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    user::Window* w = findWindow(hwnd);
    if (!w || hwnd == user::core().desktop) return;
    const RECT oldRect = w->rect;
    const RECT oldClient = w->client;
    const bool shown = user::isVisibleTree(w);
    // Negative sizes count as 0, which keeps right and bottom from falling below left and top.
    RECT r{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->rect = r;
    // The window procedure gets the window rectangle in `r` and turns it into the client rectangle
    // in place; from here on `r` is the client area.
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    // The handler may have destroyed the window, so it is looked up again.
    if (!(w = findWindow(hwnd))) return;
    w->client = r;
    user::syncSurface(w);
    user::rebindOwnDCs(w);
    // The parent repaints the area the window used to cover, which matters only if the window was
    // showing there.
    if (shown && w->parent != 0 && repaint) user::invalidateParentArea(w, oldRect);
    if (repaint || w->parent == 0) user::invalidateWindowFrame(w);
    const int cw = user::rectWidth(r), ch = user::rectHeight(r);
    // WM_MOVE follows the client origin, not the frame: relative to the parent for a child, in
    // screen coordinates for a top-level window.
    if (r.left != oldClient.left || r.top != oldClient.top) {
        const POINT o = w->parent ? POINT{r.left, r.top} : user::clientOriginOnScreen(w);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(WORD(o.x), WORD(o.y)));
    }
    if (cw != user::rectWidth(oldClient) || ch != user::rectHeight(oldClient))
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(cw), WORD(ch)));
}

namespace {

// The deepest visible, enabled child of `w` under a screen point.
HWND deepestAt(user::Window* w, POINT screen) {
    for (HWND c : w->children) {
        user::Window* cw = findWindow(c);
        // A disabled child is passed over, so the point falls to a sibling beneath it or to `w`
        // itself. hitTest differs: there a disabled window swallows the point.
        if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
        const RECT r = user::windowRectOnScreen(cw);
        if (PtInRect(&r, screen)) return deepestAt(cw, screen);
    }
    return w->handle;
}

} // namespace

HWND WindowFromPoint(POINT screenPoint) {
    for (HWND h : user::core().topLevels) {
        user::Window* w = findWindow(h);
        // Disabled top-level windows still count here; only their disabled children are skipped.
        if (!w || !(w->style & WS_VISIBLE)) continue;
        const RECT r = user::windowRectOnScreen(w);
        if (PtInRect(&r, screenPoint)) return deepestAt(w, screenPoint);
    }
    return user::desktopWindow();
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
    user::Window* p = findWindow(parent);
    if (!p) return 0;
    const RECT client{0, 0, user::rectWidth(p->client), user::rectHeight(p->client)};
    // Outside the client area the answer is 0; inside it but over no child, it is the parent.
    if (!PtInRect(&client, clientPoint)) return 0;
    for (HWND c : p->children) {
        user::Window* w = findWindow(c);
        // Child rectangles are kept in the parent's client coordinates, so no conversion is
        // needed. Hidden and disabled children count, and the search does not go into
        // grandchildren.
        if (w && PtInRect(&w->rect, clientPoint)) return c;
    }
    return parent;
}
