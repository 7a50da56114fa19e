// What a surface records as drawn, so that presenting it copies only that:
// each drawing call's own rectangle, cut to the surface; parts that meet and
// are worth joining as one; no more than a handful in all.
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<RECT> parts(const gdi::Surface& s) {
    return std::vector<RECT>(s.changed, s.changed + s.changedCount);
}

bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(SurfaceChanges, PartsAreJoinedWhereThatAddsLittleAndStayFew) {
    gdi::Surface s;
    s.resize(100, 100);
    EXPECT_TRUE(s.dirty);
    EXPECT_EQ(s.changedCount, 0) << "a fresh surface is changed as a whole";
    s.markChanged(RECT{0, 0, 10, 10});
    EXPECT_EQ(s.changedCount, 0) << "nothing is added to the whole";

    s.clearChanged();
    EXPECT_FALSE(s.dirty);
    s.markChanged(RECT{-5, 90, 20, 120});
    ASSERT_EQ(s.changedCount, 1);
    EXPECT_TRUE(same(s.changed[0], RECT{0, 90, 20, 100})) << "cut to the surface";
    s.markChanged(RECT{200, 200, 300, 300});
    EXPECT_EQ(s.changedCount, 1) << "outside: nothing";

    // Two rows one below the other are one part.
    s.clearChanged();
    s.markChanged(RECT{0, 0, 80, 16});
    s.markChanged(RECT{0, 16, 80, 32});
    ASSERT_EQ(s.changedCount, 1);
    EXPECT_TRUE(same(s.changed[0], RECT{0, 0, 80, 32}));
    // The top and the side of a frame stay apart.
    s.clearChanged();
    s.markChanged(RECT{0, 0, 100, 1});
    s.markChanged(RECT{0, 0, 1, 100});
    EXPECT_EQ(s.changedCount, 2);

    // Far apart, up to four parts; a fifth joins the one that grows least.
    s.clearChanged();
    const RECT apart[] = {{0, 0, 5, 5}, {50, 0, 55, 5}, {0, 50, 5, 55}, {50, 50, 55, 55}};
    for (const RECT& r : apart)
        s.markChanged(r);
    ASSERT_EQ(s.changedCount, gdi::Surface::kChangedParts);
    s.markChanged(RECT{50, 60, 55, 65});
    ASSERT_EQ(s.changedCount, gdi::Surface::kChangedParts);
    int holding = 0;
    for (const RECT& r : parts(s))
        holding += same(r, RECT{50, 50, 55, 65});
    EXPECT_EQ(holding, 1);
    EXPECT_TRUE(s.dirty);
}

} // namespace
