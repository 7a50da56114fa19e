// Update rectangles and the order in which windows get WM_PAINT. A counter of
// invalid windows lets an idle queue see at once that nothing needs painting.
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"

namespace user {

// Replaces the update rectangle rather than growing it, so a caller that wants to add an area
// unites it first. The frame flag, by contrast, is only added here and stays set until
// clearUpdate. A dirty frame alone makes the window invalid, even with an empty rectangle.
void setUpdate(Window* w, const RECT& update, bool ncDirty) {
    w->update = update;
    w->ncDirty = w->ncDirty || ncDirty;
    const bool invalid = !isEmpty(w->update) || w->ncDirty;
    // The counter moves only when the state flips: a window invalidated twice in a row counts
    // once. Whoever sets w->invalid must keep the counter in step, because nextPaintWindow trusts
    // it.
    if (invalid && !w->invalid) ++core().invalidCount;
    if (!invalid && w->invalid) --core().invalidCount;
    w->invalid = invalid;
}

void clearUpdate(Window* w) {
    w->update = RECT{};
    w->ncDirty = false;
    w->erase = false;
    // The old flag decides whether the window was counted, so it is read before it is reset.
    if (w->invalid) --core().invalidCount;
    w->invalid = false;
}

void validateTree(Window* w) {
    if (!w) return;
    clearUpdate(w);
    for (HWND c : w->children)
        validateTree(findWindow(c));
}

namespace {

bool hasFrame(const Window* w) {
    return w->client.left != w->rect.left || w->client.top != w->rect.top ||
           w->client.right != w->rect.right || w->client.bottom != w->rect.bottom;
}

// `area` in the client coordinates of `w`; `frame`: the frame is covered too.
void invalidateTree(Window* w, const RECT& area, bool erase, bool frame) {
    // Stopping here also leaves out all the descendants, which cannot show while this window does
    // not.
    if (!(w->style & WS_VISIBLE) || w->noRedraw) return;
    const RECT clientArea{0, 0, rectWidth(w->client), rectHeight(w->client)};
    const RECT r = intersect(area, clientArea);
    // Only a window with a parent gets its frame marked; a top-level window has just its client
    // area painted here.
    const bool nc = frame && w->parent != 0 && hasFrame(w);
    if (!isEmpty(r) || nc) {
        setUpdate(w, unite(w->update, r), nc);
        if (!isEmpty(r)) w->erase = w->erase || erase;
    }
    // The parent paints over its children, so they paint again after it.
    for (HWND ch : w->children) {
        Window* c = findWindow(ch);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        // A child's rect and client are both in the parent's client coordinates. With rect
        // 10,10-110,60, client 12,12-108,58 and r 0,0-50,50 the hit is 10,10-50,50. That becomes
        // -2,-2 to 38,38 in the child, and the frame counts as touched because 10 < 12.
        const RECT hit = intersect(r, c->rect);
        if (isEmpty(hit)) continue;
        const RECT inChild = offset(hit, -c->client.left, -c->client.top);
        const bool touchesFrame =
            !isEmpty(hit) && (hit.left < c->client.left || hit.top < c->client.top ||
                              hit.right > c->client.right || hit.bottom > c->client.bottom);
        invalidateTree(c, inChild, erase, touchesFrame);
    }
}

// Siblings above `w` that overlap `rectInParent` paint after it again.
void invalidateSiblingsAbove(Window* w, const RECT& rectInParent, bool erase) {
    Window* parent = findWindow(w->parent);
    if (!parent) return;
    for (HWND sh : parent->children) {
        // The list runs from the topmost sibling down, so those after `w` lie below it and need no
        // repaint.
        if (sh == w->handle) break;
        Window* s = findWindow(sh);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        const RECT hit = intersect(rectInParent, s->rect);
        if (isEmpty(hit)) continue;
        invalidateTree(s, offset(hit, -s->client.left, -s->client.top), erase, true);
    }
}

} // namespace

void invalidateWindow(Window* w, const RECT* clientRect, bool erase) {
    if (!w || !isVisibleTree(w)) return;
    const RECT all{0, 0, rectWidth(w->client), rectHeight(w->client)};
    const RECT area = clientRect ? intersect(*clientRect, all) : all;
    if (isEmpty(area)) return;
    invalidateTree(w, area, erase, false);
    if (w->parent != 0)
        invalidateSiblingsAbove(w, offset(area, w->client.left, w->client.top), erase);
}

void invalidateWindowFrame(Window* w) {
    if (!w || !isVisibleTree(w)) return;
    const RECT whole = offset(w->rect, -w->client.left, -w->client.top);
    invalidateTree(w, whole, true, true);
    if (w->parent != 0) invalidateSiblingsAbove(w, w->rect, true);
}

void invalidateNonClient(Window* w) {
    if (!w || w->parent == 0 || !isVisibleTree(w) || w->noRedraw || !hasFrame(w)) return;
    // The same rectangle is handed back, so the client area gains nothing to paint.
    setUpdate(w, w->update, true);
}

void invalidateParentArea(Window* w, const RECT& rectInParent) {
    Window* parent = findWindow(w->parent);
    if (!parent || !isVisibleTree(parent)) return;
    invalidateWindow(parent, &rectInParent, true);
}

namespace {

HWND findInvalid(Window* w, HWND filter) {
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    if (w->invalid && (filter == 0 || filter == w->handle)) return w->handle;
    // From the bottom sibling up, and a parent before its children, so that what lies on top is
    // painted last.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
        if (HWND h = findInvalid(findWindow(*it), filter)) return h;
    return 0;
}

} // namespace

HWND nextPaintWindow(HWND filter) {
    UserState& s = core();
    if (s.invalidCount <= 0) return 0;
    for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it)
        if (HWND h = findInvalid(findWindow(*it), filter)) return h;
    return 0;
}

} // namespace user
