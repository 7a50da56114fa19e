// What changed between two frames of a window, so that only that part is
// handed to the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle that holds every pixel in which `next` differs from
// `last`; both are `width` x `height` frames, row after row. Empty when they
// are alike; the whole frame when `last` has another size.
FrameRect changedRect(const std::vector<std::uint32_t>& last, const std::uint32_t* next, int width,
                      int height);
// The same, looking only inside `within` (cut to the frame).
FrameRect changedRectWithin(const std::vector<std::uint32_t>& last, const std::uint32_t* next,
                            int width, int height, FrameRect within);

} // namespace display
