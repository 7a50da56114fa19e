/*
 * Finds the bounding rectangle of the differences between two frames by trimming equal rows from
 * the top and bottom, then equal columns from the sides. The full-frame search is the bounded one
 * with the whole frame as its limit.
 */
#include "platform/display/sdl/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

bool rowsAlike(const std::uint32_t* a, const std::uint32_t* b, int width) {
    return std::memcmp(a, b, std::size_t(width) * sizeof *a) == 0;
}

} // namespace

FrameRect changedRect(const std::vector<std::uint32_t>& last, const std::uint32_t* next, int width,
                      int height) {
    return changedRectWithin(last, next, width, height, FrameRect{0, 0, width, height});
}

FrameRect changedRectWithin(const std::vector<std::uint32_t>& last, const std::uint32_t* next,
                            int width, int height, FrameRect within) {
    if (width <= 0 || height <= 0 || next == nullptr) return {};
    if (last.size() != std::size_t(width) * std::size_t(height)) return {0, 0, width, height};
    const int x0 = std::max(within.x, 0), y0 = std::max(within.y, 0);
    const int x1 = std::min(within.x + within.width, width);
    const int y1 = std::min(within.y + within.height, height);
    if (x0 >= x1 || y0 >= y1) return {};
    const int span = x1 - x0;
    const std::uint32_t* old = last.data();
    const auto row = [width, x0](const std::uint32_t* frame, int y) {
        return frame + std::size_t(y) * std::size_t(width) + std::size_t(x0);
    };
    int top = y0;
    while (top < y1 && rowsAlike(row(old, top), row(next, top), span))
        ++top;
    if (top == y1) return {};
    int bottom = y1 - 1;
    // Row `top` is known to differ, so the scan stops there at the latest.
    while (bottom > top && rowsAlike(row(old, bottom), row(next, bottom), span))
        --bottom;
    // Starting values beyond both ends, so the first differing row sets both edges. They count
    // from x0: with x0 2 and differences in columns 4 and 6, left is 2, right is 4, and the result
    // has x 4 and width 3.
    int left = span, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* a = row(old, y);
        const std::uint32_t* b = row(next, y);
        if (rowsAlike(a, b, span)) continue;
        int l = 0;
        // Neither this scan nor the one from the right needs a bound, because the row is known to
        // hold a difference.
        while (a[l] == b[l])
            ++l;
        int r = span - 1;
        while (a[r] == b[r])
            --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    return {x0 + left, top, right - left + 1, bottom - top + 1};
}

} // namespace display
