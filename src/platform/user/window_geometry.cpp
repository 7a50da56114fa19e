// Where a window lies on the screen and in its top-level window's surface.
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

// Edges that only touch do not overlap: {0,0,10,10} and {10,0,20,10} give left = right = 10 and so
// RECT{}. An empty result is always all zeros and says nothing of where the two rectangles were.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return RECT{};
    return r;
}

bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT unite(const RECT& a, const RECT& b) {
    // An empty rectangle must not count, or RECT{} united with {50,50,60,60} would stretch to
    // {0,0,60,60}.
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, int dx, int dy) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

Window* topLevelOf(Window* w) {
    while (w && w->parent != 0) {
        Window* p = findWindow(w->parent);
        // With a parent that can no longer be found, the last window reached is returned, although
        // it is not a top-level one.
        if (!p) break;
        w = p;
    }
    return w;
}

HWND topLevelOf(HWND hwnd) {
    Window* w = topLevelOf(findWindow(hwnd));
    return w ? w->handle : 0;
}

bool isSelfOrDescendant(HWND ancestor, HWND hwnd) {
    // Keeps "no window" from counting as an ancestor.
    if (ancestor == 0) return false;
    for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

// Climbs to the top and stops at the first hidden window. A null `w` gives true, so callers check
// the pointer first.
bool isVisibleTree(const Window* w) {
    for (; w; w = findWindow(w->parent))
        if (!(w->style & WS_VISIBLE)) return false;
    return true;
}

bool isEnabledTree(const Window* w) {
    for (; w; w = findWindow(w->parent))
        if (w->style & WS_DISABLED) return false;
    return true;
}

// A child's `client` is relative to its parent's client area, a top-level window's to the screen,
// so the sum is a screen position: (10,20) inside (100,120) gives (110,140).
POINT clientOriginOnScreen(const Window* w) {
    POINT p;
    for (; w; w = findWindow(w->parent)) {
        p.x += w->client.left;
        p.y += w->client.top;
    }
    return p;
}

POINT windowOriginOnScreen(const Window* w) {
    POINT p{w->rect.left, w->rect.top};
    if (Window* parent = findWindow(w->parent)) {
        const POINT o = clientOriginOnScreen(parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

RECT clientRectOnScreen(const Window* w) {
    const POINT o = clientOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + rectWidth(w->client), o.y + rectHeight(w->client)};
}

RECT windowRectOnScreen(const Window* w) {
    const POINT o = windowOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + rectWidth(w->rect), o.y + rectHeight(w->rect)};
}

namespace {

// Origin and clip of the client area of `w`'s parent chain, in surface coordinates.
bool parentPlacement(Window* w, Placement* p) {
    if (w->parent == 0) return false;
    Window* parent = findWindow(w->parent);
    if (!parent) return false;
    // Together with clientPlacement this climbs to the top-level window first; origin and clip are
    // then narrowed level by level on the way back.
    return clientPlacement(parent, p);
}

} // namespace

bool clientPlacement(Window* w, Placement* p) {
    if (!w) return false;
    if (w->parent == 0) {
        if (!w->surface) return false;
        p->top = w;
        p->origin = POINT{};
        // The surface may still have the old size until syncSurface resizes it; the smaller of the
        // two keeps drawing inside the pixels.
        p->clip = intersect(RECT{0, 0, rectWidth(w->client), rectHeight(w->client)},
                            RECT{0, 0, w->surface->width, w->surface->height});
        return true;
    }
    if (!parentPlacement(w, p)) return false;
    const RECT mine = offset(w->client, p->origin.x, p->origin.y);
    p->origin = POINT{mine.left, mine.top};
    // A hidden window still gets a valid origin and true, but an empty clip, which its descendants
    // inherit.
    p->clip = (w->style & WS_VISIBLE) ? intersect(p->clip, mine) : RECT{};
    return true;
}

bool windowPlacement(Window* w, Placement* p) {
    if (!w) return false;
    if (w->parent == 0) {
        // The frame of a top-level window belongs to the window manager.
        if (!clientPlacement(w, p)) return false;
        // The surface begins at the client area, so the origin is usually negative: a window at
        // (100,100) with its client area at (104,123) gives (-4,-23). The clip stays that of the
        // client area.
        p->origin = POINT{w->rect.left - w->client.left, w->rect.top - w->client.top};
        return true;
    }
    if (!parentPlacement(w, p)) return false;
    // `rect` instead of `client`, so a child's frame and bars lie inside the clip.
    const RECT mine = offset(w->rect, p->origin.x, p->origin.y);
    p->origin = POINT{mine.left, mine.top};
    p->clip = (w->style & WS_VISIBLE) ? intersect(p->clip, mine) : RECT{};
    return true;
}

} // namespace user
