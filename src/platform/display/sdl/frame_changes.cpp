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
    if (width <= 0 || height <= 0 || next == nullptr) return {};
    if (last.size() != std::size_t(width) * std::size_t(height)) return {0, 0, width, height};
    const std::uint32_t* old = last.data();
    const auto row = [width](const std::uint32_t* frame, int y) {
        return frame + std::size_t(y) * std::size_t(width);
    };
    int top = 0;
    while (top < height && rowsAlike(row(old, top), row(next, top), width))
        ++top;
    if (top == height) return {};
    int bottom = height - 1;
    while (bottom > top && rowsAlike(row(old, bottom), row(next, bottom), width))
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* a = row(old, y);
        const std::uint32_t* b = row(next, y);
        if (rowsAlike(a, b, width)) continue;
        int l = 0;
        while (a[l] == b[l])
            ++l;
        int r = width - 1;
        while (a[r] == b[r])
            --r;
        left = std::min(left, l);
        right = std::max(right, r);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace display
