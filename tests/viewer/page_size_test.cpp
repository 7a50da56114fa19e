#include "viewer/page_size.h"

#include <gtest/gtest.h>

namespace {

TEST(PageSize, RowsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        int screenHeight, lineHeight, rows;
    } cases[] = {
        {480, 16, 24}, // 386 / 16 = 24.125
        {486, 16, 24}, // 24.5 -> 24
        {502, 16, 26}, // 25.5 -> 26
        {518, 16, 26}, // 26.5 -> 26
        {768, 16, 42}, // 674 / 16 = 42.125
        {480, 13, 30}, // 29.69
        {600, 20, 25}, // 25.3
        {110, 16, 1},  // exactly one line
        {101, 16, 1},  // 0.44: still one line
        {94, 16, 1},   // no room at all: one line all the same
        {60, 16, 1},   // less than none: never an empty or negative page
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewer::pageRowsFor(c.screenHeight, c.lineHeight), c.rows)
            << "H " << c.screenHeight << " h " << c.lineHeight;
    // A line height of 0 cannot divide by zero.
    EXPECT_GT(viewer::pageRowsFor(480, 0), 0);
}

TEST(PageSize, HalfPage) {
    struct Case {
        int span, half;
    } cases[] = {{23, 12}, {25, 12}, {21, 10}, {27, 14}, {31, 16},
                 {24, 12}, {1, 0},   {3, 2},   {0, 0},   {-1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(viewer::halfPageOf(c.span), c.half) << "S " << c.span;
}

} // namespace
