// Rectangle helpers of the old window system.
#include "platform/user/user.h"

#include <algorithm>

void SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (r) *r = RECT{left, top, right, bottom};
}

void SetRectEmpty(RECT* r) {
    if (r) *r = RECT{};
}

void CopyRect(RECT* dst, const RECT* src) {
    if (dst && src) *dst = *src;
}

// A null pointer counts as empty, and so does a rectangle whose edges are crossed.
BOOL IsRectEmpty(const RECT* r) {
    return !r || r->right <= r->left || r->bottom <= r->top ? TRUE : FALSE;
}

// The right and bottom edges lie outside: 0,0,10,10 holds the point 9,9 but not 10,10.
BOOL PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom ? TRUE : FALSE;
}

// Built in a local first, so dst may be a or b. Rectangles that only touch, such as 0 to 10 and 10
// to 20, give an empty result and FALSE.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    const RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

// An empty rectangle is passed over, so its position cannot stretch the result.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    if (IsRectEmpty(a)) {
        *dst = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(dst) ? FALSE : TRUE;
}

void OffsetRect(RECT* r, int dx, int dy) {
    if (!r) return;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}

// Negative amounts shrink, and may cross the edges: 0 to 10 with dx -6 becomes 6 to 4, which
// IsRectEmpty reports as empty.
void InflateRect(RECT* r, int dx, int dy) {
    if (!r) return;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
}

// Compares coordinates, so two empty rectangles at different places differ.
BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
                   a->bottom == b->bottom
               ? TRUE
               : FALSE;
}
