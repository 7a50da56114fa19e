// The changed part of a frame: only that goes to the screen.
#include "platform/display/sdl/frame_changes.h"

#include <gtest/gtest.h>

namespace {

using display::changedRect;
using display::FrameRect;

// Compares a previous frame with a new one and checks the smallest rectangle that holds the pixels
// in which they differ. The tests make the previous frame with frame(), mostly alter a copy with
// set(), and check the resulting box through expectRect() or empty(). The previous frame is a
// vector that knows its size, while the new one is a bare pointer measured by W and H. Those two
// differ, so swapped rows and columns would show.
constexpr int W = 40, H = 30;

std::vector<std::uint32_t> frame(std::uint32_t colour = 0x00C0C0C0) {
    return std::vector<std::uint32_t>(std::size_t(W) * H, colour);
}

void set(std::vector<std::uint32_t>& f, int x, int y, std::uint32_t c) {
    f[std::size_t(y) * W + std::size_t(x)] = c;
}

void expectRect(const FrameRect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

TEST(FrameChanges, AlikeFramesChangeNothing) {
    const auto a = frame();
    EXPECT_TRUE(changedRect(a, a.data(), W, H).empty());
}

TEST(FrameChanges, TheBoxAroundEveryChangedPixel) {
    struct Case {
        std::vector<std::pair<int, int>> pixels;
        int x, y, w, h;
    };
    // The fourth case has no changed pixel at a corner of its box: x runs from 3 to 30, which is
    // 28 wide, and y from 4 to 20, which is 17 high.
    const Case cases[] = {
        {{{5, 7}}, 5, 7, 1, 1},
        {{{0, 0}}, 0, 0, 1, 1},
        {{{W - 1, H - 1}}, W - 1, H - 1, 1, 1},
        {{{3, 20}, {30, 4}}, 3, 4, 28, 17},
        {{{0, 10}, {W - 1, 10}}, 0, 10, W, 1},
        {{{0, 0}, {W - 1, H - 1}}, 0, 0, W, H},
    };
    for (const Case& c : cases) {
        const auto a = frame();
        auto b = a;
        for (auto [x, y] : c.pixels)
            set(b, x, y, 0x00000080);
        SCOPED_TRACE(testing::Message()
                     << "first pixel " << c.pixels[0].first << "," << c.pixels[0].second);
        expectRect(changedRect(a, b.data(), W, H), c.x, c.y, c.w, c.h);
    }
}

TEST(FrameChanges, WithinAPartOnlyItsPixelsAreLookedAt) {
    const auto a = frame();
    auto b = a;
    set(b, 2, 2, 0x00000080);   // outside the part
    set(b, 20, 15, 0x00000080); // inside
    set(b, 24, 18, 0x00000080); // inside
    // The part covers x 10 to 29 and y 10 to 19. The changes at 20,15 and 24,18 span 5 by 4, both
    // ends counted.
    expectRect(display::changedRectWithin(a, b.data(), W, H, FrameRect{10, 10, 20, 10}), 20, 15, 5,
               4);
    // A part reaching past the frame is cut to it; one outside finds nothing.
    expectRect(display::changedRectWithin(a, b.data(), W, H, FrameRect{-5, -5, 10, 10}), 2, 2, 1,
               1);
    EXPECT_TRUE(display::changedRectWithin(a, b.data(), W, H, FrameRect{W, 0, 5, 5}).empty());
    // This part lies within the frame, at x 30 to 39 and y 0 to 9, but none of the three changed
    // pixels is in it.
    EXPECT_TRUE(display::changedRectWithin(a, b.data(), W, H, FrameRect{30, 0, 10, 10}).empty());
}

TEST(FrameChanges, AFrameOfAnotherSizeIsNewThroughout) {
    const std::vector<std::uint32_t> none;
    const auto b = frame();
    expectRect(changedRect(none, b.data(), W, H), 0, 0, W, H);
    // One row short, 1160 pixels against 1200: the whole frame counts as changed although the
    // colours are alike.
    const std::vector<std::uint32_t> smaller(std::size_t(W) * (H - 1), 0x00C0C0C0);
    expectRect(changedRect(smaller, b.data(), W, H), 0, 0, W, H);
}

TEST(FrameChanges, NoFrameNoChange) {
    const auto a = frame();
    EXPECT_TRUE(changedRect(a, nullptr, W, H).empty());
    EXPECT_TRUE(changedRect(a, a.data(), 0, H).empty());
    EXPECT_TRUE(changedRect(a, a.data(), W, -1).empty());
}

} // namespace
