/*
 * Checks MulDiv(a, b, c), which gives a * b / c rounded to the nearest integer, against a table of
 * worked results and a set of failures. The failure value -1 is also an ordinary result, as for -5
 * * 1 / 4, so a caller cannot tell the two apart by the value alone.
 */
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct MulDivCase {
    int a, b, c, expected;
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    // The last row needs a wide product and rounding together: 2147483647 * 2 is 4294967294,
    // beyond 32 bits, and a quarter of it ends in .5.
    const MulDivCase cases[] = {
        {10, 6, 4, 15},   // exact
        {3, 1, 2, 2},     // 1.5 -> 2
        {-3, 1, 2, -2},   // -1.5 -> -2
        {3, -1, 2, -2},   // sign from the numerator
        {3, 1, -2, -2},   // sign from the denominator
        {-3, -1, -2, -2}, // three negatives
        {-3, -1, 2, 2},   // two negatives
        {5, 1, 4, 1},     // 1.25 -> 1
        {7, 1, 4, 2},     // 1.75 -> 2
        {-5, 1, 4, -1},   // -1.25 -> -1
        {-7, 1, 4, -2},   // -1.75 -> -2
        {5, 1, 3, 2},     // 1.67 -> 2
        {4, 1, 3, 1},     // 1.33 -> 1
        {0, 123, 7, 0},
        {100, 6, 4, 150},                     // dialog units: 100 * base 6 / 4
        {13, 13, 8, 21},                      // 21.125
        {12, 13, 8, 20},                      // 19.5 -> 20
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // 64-bit intermediate
        {INT_MIN, 2, 2, INT_MIN},
        {INT_MAX, 2, 4, 1073741824}, // 1073741823.5 -> up
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(MulDiv, DivisionByZeroAndOverflowGiveMinusOne) {
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(0, 0, 0), -1);
    EXPECT_EQ(MulDiv(INT_MIN, INT_MIN, 0), -1);
    EXPECT_EQ(MulDiv(INT_MAX, INT_MAX, 1), -1);
    // The quotient is 2147483648, one more than INT_MAX.
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, INT_MIN, -1), -1);
    EXPECT_EQ(MulDiv(INT_MIN, 1, 1), INT_MIN); // fits exactly
}

} // namespace
