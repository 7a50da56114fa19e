// The changed parts of a surface: few rectangles, merged where they meet, so
// that presenting a surface copies what was drawn and not the whole of it.
#include "platform/gdi/raster.h"

namespace gdi {

namespace {

RECT unite(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

long long area(const RECT& r) {
    return (long long)(r.right - r.left) * (r.bottom - r.top);
}

// Two rectangles are presented as one where that adds little: when they
// overlap or touch and their hull is not much more than both (two rows of a
// list, a bar and the frame beside it; not the top and the side of a frame).
bool worthJoining(const RECT& a, const RECT& b) {
    if (!(a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom))
        return false;
    const long long both = area(a) + area(b);
    return area(unite(a, b)) <= both + both / 4;
}

} // namespace

void Surface::markChanged(const RECT& drawn) {
    RECT r = intersect(drawn, RECT{0, 0, width, height});
    if (isEmpty(r)) return;
    ++drawings;
    if (dirty && changedCount == 0) return; // already the whole surface
    dirty = true;
    // Take in every part worth joining, then keep it as a part of its own;
    // with no room left, it joins the part that grows least by it.
    for (int i = 0; i < changedCount;) {
        if (!worthJoining(changed[i], r)) {
            ++i;
            continue;
        }
        r = unite(r, changed[i]);
        changed[i] = changed[--changedCount];
        i = 0;
    }
    if (changedCount < kChangedParts) {
        changed[changedCount++] = r;
        return;
    }
    int best = 0;
    long long bestGrowth = -1;
    for (int i = 0; i < changedCount; ++i) {
        const long long growth = area(unite(changed[i], r)) - area(changed[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    changed[best] = unite(changed[best], r);
}

void Surface::clearChanged() {
    dirty = false;
    changedCount = 0;
}

} // namespace gdi
