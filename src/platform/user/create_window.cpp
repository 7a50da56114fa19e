// CreateWindow(Ex) and DestroyWindow in the old order of messages.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/caret_state.h"
#include "platform/user/focus_state.h"
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

namespace {

// Builds and tears down windows, with messages to the window procedure sent in between.
// CreateWindowEx links a new record into its parent's child list or the top-level list, then sends
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE. A handler may destroy the window, so
// the record is looked up again by handle before it is used further. DestroyWindow marks the whole
// subtree, hides it, moves focus and capture away, then makes two passes: WM_DESTROY from the
// parent down, WM_NCDESTROY from the children up, with the records freed in the second pass.
void detach(Window* w) {
    UserState& s = core();
    std::vector<HWND>* list = &s.topLevels;
    if (Window* p = findWindow(w->parent)) list = &p->children;
    list->erase(std::remove(list->begin(), list->end(), w->handle), list->end());
}

// Runs right after WM_NCDESTROY. The record itself is freed last, because the steps before it
// still read its class, DC, parent and surface.
void freeOne(HWND h) {
    Window* w = findWindow(h);
    if (!w) return;
    UserState& s = core();
    dropCaretOf(h);
    clearUpdate(w);
    detach(w);
    if (w->cls) --w->cls->windows;
    if (w->ownDC) DeleteDC(w->ownDC);
    for (auto it = s.lentDCs.begin(); it != s.lentDCs.end();) {
        if (it->second == h) {
            s.freeDCs.push_back(it->first);
            // erase returns the next valid iterator, so ++it belongs in the other branch alone.
            it = s.lentDCs.erase(it);
        } else {
            ++it;
        }
    }
    destroySurfaceFor(w);
    if (s.focus == h) s.focus = 0;
    if (s.active == h) s.active = 0;
    if (s.capture == h) s.capture = 0;
    freeWindow(h);
}

// Marks the subtree before any destroy message goes out. A handler that calls DestroyWindow on one
// of these windows then gets TRUE at once, and CreateWindowEx refuses to add a child to them.
void markDestroying(Window* w) {
    if (!w) return;
    w->destroying = true;
    for (HWND c : w->children)
        markDestroying(findWindow(c));
}

void sendDestroy(HWND h) {
    if (!findWindow(h)) return;
    SendMessage(h, WM_DESTROY, 0, 0);
    Window* w = findWindow(h);
    if (!w) return;
    // Iterates over a copy, since a WM_DESTROY handler can change the child list.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        sendDestroy(c);
}

void sendNcDestroy(HWND h) {
    Window* w = findWindow(h);
    if (!w) return;
    // The copy is required: freeOne on a child erases it from this window's own list through
    // detach.
    const std::vector<HWND> children = w->children;
    for (HWND c : children)
        sendNcDestroy(c);
    SendMessage(h, WM_NCDESTROY, 0, 0);
    freeOne(h);
}

void setIconFromClass(Window* w) {
    if (!w->cls || !w->cls->wc.hIcon || !w->surfaceId) return;
    if (const gdi::IconImage* img = gdi::iconImage(w->cls->wc.hIcon))
        display::backend().setIcon(w->surfaceId, img->width, img->height, img->argb.data());
}

} // namespace

} // namespace user

using user::core;
using user::findWindow;

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    void* param) {
    user::WindowClass* cls = user::findClass(className, instance);
    if (!cls) return 0;
    const bool child = (style & WS_CHILD) != 0;
    user::Window* pw = findWindow(parent);
    if (child && (!pw || pw->destroying)) return 0;
    if (!child && parent != 0 && !pw) parent = 0;
    user::Window* w = user::allocateWindow();
    if (!w) return 0;
    const HWND h = w->handle;
    w->cls = cls;
    ++cls->windows;
    w->proc = cls->wc.lpfnWndProc;
    // WS_VISIBLE is held back until the creation messages have run; ShowWindow at the end acts on
    // the caller's style.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    // For a child the menu argument carries the control id, cut to 16 bits.
    w->id = child ? WORD(menuOrId) : 0;
    w->instance = instance;
    w->parent = child ? parent : 0;
    w->owner = child ? 0 : parent;
    // Negative sizes collapse to an empty rectangle: x = 10 with width = -5 gives left = right =
    // 10. The CREATESTRUCT below still reports the caller's raw values.
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    w->client = w->rect;
    w->extra.assign(std::size_t(cls->wc.cbWndExtra), 0);
    if (child)
        pw->children.push_back(h); // the first created stays on top
    else
        core().topLevels.insert(core().topLevels.begin(), h);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = title;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    const auto csParam = reinterpret_cast<LPARAM>(&cs);

    if (!SendMessage(h, WM_NCCREATE, 0, csParam)) {
        DestroyWindow(h);
        return 0;
    }
    if (!(w = findWindow(h))) return 0;
    // The handler receives a copy of the window rectangle and shrinks it in place to the client
    // area.
    RECT r = w->rect;
    SendMessage(h, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if (!(w = findWindow(h))) return 0;
    w->client = r;
    if (!child) {
        user::createSurfaceFor(w);
        user::setIconFromClass(w);
    }
    if (cls->wc.style & CS_OWNDC) user::createOwnDC(w);

    // The own DC and the surface are set up before this, so a WM_CREATE handler can already ask
    // for a DC. An answer of -1 cancels the creation.
    if (SendMessage(h, WM_CREATE, 0, csParam) == -1) {
        DestroyWindow(h);
        return 0;
    }
    if (!(w = findWindow(h))) return 0;
    // WM_MOVE reports a child's position as stored in its client rectangle, but a top-level
    // window's in screen coordinates.
    const POINT origin =
        child ? POINT{w->client.left, w->client.top} : user::clientOriginOnScreen(w);
    SendMessage(h, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(WORD(user::rectWidth(w->client)), WORD(user::rectHeight(w->client))));
    SendMessage(h, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    if ((style & WS_VISIBLE) && findWindow(h)) ShowWindow(h, SW_SHOW);
    return findWindow(h) ? h : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    if (!w || hwnd == core().desktop) return FALSE;
    if (w->destroying) return TRUE;
    // Must be read before WS_VISIBLE is cleared below; it decides whether the parent has an
    // uncovered area to repaint.
    const bool wasShown = user::isVisibleTree(w);
    user::markDestroying(w);
    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        if (w->parent == 0 && w->surfaceId) display::backend().showSurface(w->surfaceId, false);
        if (wasShown && w->parent != 0) user::invalidateParentArea(w, w->rect);
    }
    user::validateTree(w);
    user::moveFocusOff(hwnd);
    if (user::isSelfOrDescendant(hwnd, core().capture)) core().capture = 0;
    user::sendDestroy(hwnd);
    user::sendNcDestroy(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return findWindow(hwnd) != nullptr ? TRUE : FALSE;
}
