/*
 * Checks the GDI drawing calls by drawing on small in-memory surfaces and reading the pixels back.
 * A test gets a device context, selects a brush, pen or bitmap into it, draws, and compares single
 * pixels, the box of changed pixels or their count. The DC carries its origin, clip, current
 * position and selected objects from one call to the next, so steps within a test build on earlier
 * ones and cannot be reordered freely. Expected pixels are written as 0xRRGGBB, while the colours
 * passed in are RGB() values with red in the lowest byte.
 */
#include "gdi_test_support.h"

#include <vector>

namespace {

using gditest::Canvas;
using gditest::GdiTest;

using Drawing = GdiTest;

TEST_F(Drawing, PatBltFillsWithTheSelectedBrushInsideClipAndOrigin) {
    gdi::Surface surface;
    surface.resize(40, 30, 0xFFFFFF);
    // Cleared after the resize so that the flag found set below can only come from PatBlt.
    surface.dirty = false;
    // The DC's origin is (10, 5) of the surface; it may draw on x 10..29 only.
    HDC dc = gdi::createSurfaceDC(&surface, 10, 5, RECT{10, 0, 30, 30});
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    SelectObject(dc, brush);
    ASSERT_TRUE(PatBlt(dc, -5, 0, 100, 4, PATCOPY));
    EXPECT_TRUE(surface.dirty);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Logical x -5..94 is surface 5..104, which the clip cuts to 10..29; logical y 0..3 is
            // surface 5..8.
            bool inside = x >= 10 && x < 30 && y >= 5 && y < 9;
            ASSERT_EQ(surface.at(x, y), inside ? 0x123456u : 0xFFFFFFu) << x << "," << y;
        }
    // A negative size extends the other way.
    PatBlt(dc, 3, 20, -2, -3, BLACKNESS);
    // The given corner is left out: from (3, 20) by (-2, -3) covers logical x 1..2 and y 17..19,
    // which is surface 11..12 and 22..24.
    EXPECT_EQ(surface.at(11, 22), 0u);
    EXPECT_EQ(surface.at(12, 24), 0u);
    EXPECT_EQ(surface.at(13, 24), 0xFFFFFFu);
    EXPECT_EQ(surface.at(12, 25), 0xFFFFFFu);
    // The clip narrows further and stays.
    EXPECT_EQ(IntersectClipRect(dc, 0, 0, 2, 2), SIMPLEREGION);
    PatBlt(dc, 0, 0, 20, 20, WHITENESS);
    // The clip is now surface x 10..11 and y 5..6, so of the 20 by 20 fill only those four pixels
    // turn white and x 12 keeps the brush colour.
    EXPECT_EQ(surface.at(10, 5), 0xFFFFFFu);
    EXPECT_EQ(surface.at(12, 5), 0x123456u);
    // Intersected with the 2 by 2 clip already in force, not with the original one, so nothing
    // remains.
    EXPECT_EQ(IntersectClipRect(dc, 5, 5, 6, 6), NULLREGION);
    EXPECT_FALSE(PatBlt(dc, 0, 0, 1, 1, 0x00123456)); // not a pattern operation
    DeleteDC(dc);
}

TEST_F(Drawing, ViewportOriginMovesLogicalCoordinates) {
    Canvas canvas(10, 10, 2, 2);
    // The return value is the origin before the call, x in the low word and y in the high word.
    EXPECT_EQ(SetViewportOrg(canvas.dc, 3, 1), MAKELONG(0, 0));
    EXPECT_EQ(GetViewportOrg(canvas.dc), MAKELONG(3, 1));
    SetPixel(canvas.dc, 0, 0, RGB(0, 0, 0));
    // Both offsets add up: the canvas origin (2, 2) plus the viewport origin (3, 1).
    EXPECT_EQ(canvas.px(5, 3), 0u);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    // The clip box comes back in logical coordinates: surface 0..10 less 5 across and less 3 down.
    EXPECT_EQ(box, (RECT{-5, -3, 5, 7}));
    // A memory DC clips to its bitmap.
    HDC mem = CreateCompatibleDC(0);
    EXPECT_EQ(GetClipBox(mem, &box), NULLREGION); // nothing to draw on yet
    HBITMAP bm = CreateCompatibleBitmap(mem, 7, 5);
    SelectObject(mem, bm);
    EXPECT_EQ(GetClipBox(mem, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 7, 5}));
    EXPECT_EQ(IntersectClipRect(mem, 2, 8, -1, 1), SIMPLEREGION); // corners in any order
    EXPECT_EQ(GetClipBox(mem, &box), SIMPLEREGION);
    // The corners sort to x -1..2 and y 1..8, and the 7 by 5 bitmap cuts that to 0..2 and 1..5.
    EXPECT_EQ(box, (RECT{0, 1, 2, 5}));
    DeleteDC(mem);
    DeleteObject(bm);
}

TEST_F(Drawing, PatBltRasterOperations) {
    struct Case {
        DWORD rop;
        HGDIOBJ brush;
        std::uint32_t before, after;
    };
    HBRUSH mix = CreateSolidBrush(RGB(0xF0, 0x0F, 0xFF));
    // A null brush leaves the destination as it was, yet PatBlt still has to report success.
    const Case cases[] = {
        {PATCOPY, mix, 0x123456, 0xF00FFF},
        {PATINVERT, mix, 0x123456, 0x123456 ^ 0xF00FFF},
        {DSTINVERT, mix, 0x123456, 0xEDCBA9},
        {BLACKNESS, mix, 0x123456, 0x000000},
        {WHITENESS, mix, 0x123456, 0xFFFFFF},
        {PATCOPY, GetStockObject(NULL_BRUSH), 0x123456, 0x123456},
        {PATCOPY, GetStockObject(GRAY_BRUSH), 0x123456, 0x808080},
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 3);
        // Written straight into the pixels, so the starting colour does not depend on the drawing
        // calls under test.
        std::fill(canvas.surface.pixels.begin(), canvas.surface.pixels.end(), c.before);
        SelectObject(canvas.dc, c.brush);
        EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 3, 3, c.rop));
        EXPECT_EQ(canvas.px(1, 1), c.after) << std::hex << c.rop;
    }
}

TEST_F(Drawing, RectangleDrawsOutlineWithPenAndInteriorWithBrush) {
    Canvas canvas(12, 12);
    SelectObject(canvas.dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    SelectObject(canvas.dc, CreateSolidBrush(RGB(0, 0, 255)));
    // Right and bottom are exclusive: the outline runs through columns 1..5 and rows 1..4.
    ASSERT_TRUE(Rectangle(canvas.dc, 1, 1, 6, 5));
    const char* expected[] = {
        "............", //
        ".RRRRR......", //
        ".RBBBR......", //
        ".RBBBR......", //
        ".RRRRR......", //
        "............",
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            char e = expected[y][x];
            std::uint32_t want = e == 'R' ? 0xFF0000 : e == 'B' ? 0x0000FF : 0xFFFFFF;
            EXPECT_EQ(canvas.px(x, y), want) << x << "," << y;
        }
    // With the null pen the filled area is one pixel smaller each way.
    Canvas plain(8, 8);
    SelectObject(plain.dc, GetStockObject(NULL_PEN));
    SelectObject(plain.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(plain.dc, 0, 0, 4, 4);
    EXPECT_EQ(plain.inked(), (RECT{0, 0, 3, 3}));
    // A hollow brush leaves the inside alone.
    Canvas hollow(8, 8);
    SelectObject(hollow.dc, GetStockObject(NULL_BRUSH));
    Rectangle(hollow.dc, 0, 0, 5, 5);
    // Only the border differs: 25 pixels less the 3 by 3 inside.
    EXPECT_EQ(hollow.countDifferent(), 16);
}

TEST_F(Drawing, LinesLeaveOutTheirEndPoint) {
    Canvas canvas(10, 10);
    EXPECT_EQ(MoveTo(canvas.dc, 1, 1), MAKELONG(0, 0));
    ASSERT_TRUE(LineTo(canvas.dc, 5, 1));
    ASSERT_TRUE(LineTo(canvas.dc, 5, 4));
    // LineTo moves the current position to its end point even though that pixel is not drawn.
    EXPECT_EQ(MoveTo(canvas.dc, 0, 9), MAKELONG(5, 4));
    ASSERT_TRUE(LineTo(canvas.dc, 4, 5)); // a diagonal
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(canvas.px(x, 1), 0u) << x;
    for (int y = 1; y < 4; ++y)
        EXPECT_EQ(canvas.px(5, y), 0u) << y;
    EXPECT_EQ(canvas.px(5, 4), 0xFFFFFFu);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(canvas.px(i, 9 - i), 0u) << i;
    EXPECT_EQ(canvas.px(4, 5), 0xFFFFFFu);
    // The corner (5, 1) is left out by the first line and drawn as the start of the second, so no
    // pixel counts twice.
    EXPECT_EQ(canvas.countDifferent(), 4 + 3 + 4);

    // A shallow slope steps like Bresenham.
    Canvas slope(10, 4);
    MoveTo(slope.dc, 0, 0);
    LineTo(slope.dc, 8, 2);
    // The row is x / 4 rounded, with halves going up: x 2 gives 0.5 and row 1, x 6 gives 1.5 and
    // row 2.
    const int rows[8] = {0, 0, 1, 1, 1, 1, 2, 2};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(slope.px(x, rows[x]), 0u) << x;
    EXPECT_EQ(slope.countDifferent(), 8);

    // Huge coordinates are cut, not walked; a dotted pen skips every other pixel.
    Canvas far(10, 10);
    SelectObject(far.dc, CreatePen(PS_DOT, 1, 0));
    // In opaque mode the gaps of a dotted pen are painted in the background colour; here they stay
    // untouched.
    SetBkMode(far.dc, TRANSPARENT);
    // The distance of 4000000000 does not fit a signed 32-bit int, so the line arithmetic needs a
    // wider type.
    MoveTo(far.dc, -2000000000, 3);
    LineTo(far.dc, 2000000000, 3);
    // Ten visible columns give about five dots; the range leaves open where in the pattern the cut
    // line begins.
    EXPECT_GE(far.countDifferent(), 4);
    EXPECT_LE(far.countDifferent(), 6);
    // The null pen draws nothing.
    Canvas none(4, 4);
    SelectObject(none.dc, GetStockObject(NULL_PEN));
    MoveTo(none.dc, 0, 0);
    LineTo(none.dc, 3, 3);
    EXPECT_EQ(none.countDifferent(), 0);
}

TEST_F(Drawing, PixelsSwapColourOrderAndRespectTheClip) {
    Canvas canvas(4, 4, 1, 1);
    EXPECT_EQ(SetPixel(canvas.dc, 0, 0, RGB(0x11, 0x22, 0x33)), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(canvas.px(1, 1), 0x112233u); // surface pixels are 0x00RRGGBB
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0x11, 0x22, 0x33));
    // With the origin at (1, 1) this is surface (4, 4), one past the last pixel each way.
    EXPECT_EQ(SetPixel(canvas.dc, 3, 3, 0), CLR_INVALID); // off the surface
    EXPECT_EQ(GetPixel(canvas.dc, -2, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(canvas.dc, 2000000000, 2000000000, 0), CLR_INVALID);
}

TEST_F(Drawing, BitBltCopiesBetweenMemoryAndSurfaceDcs) {
    HDC mem = CreateCompatibleDC(0);
    HBITMAP bm = CreateCompatibleBitmap(mem, 6, 6);
    HGDIOBJ old = SelectObject(mem, bm);
    // The bitmap is made white like the canvas, so that after the copy the red pixel is the only
    // difference.
    SelectObject(mem, GetStockObject(WHITE_BRUSH));
    PatBlt(mem, 0, 0, 6, 6, PATCOPY);
    SetPixel(mem, 2, 3, RGB(255, 0, 0));
    Canvas canvas(10, 10);
    ASSERT_TRUE(BitBlt(canvas.dc, 4, 4, 6, 6, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(canvas.px(6, 7), 0xFF0000u);
    EXPECT_EQ(canvas.countDifferent(), 1);
    // A source outside the bitmap is not read.
    ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 10, 10, mem, -8, -8, SRCCOPY));
    EXPECT_EQ(canvas.px(0, 0), 0xFFFFFFu);
    // Overlapping copy within one surface.
    Canvas same(8, 1);
    SetPixel(same.dc, 0, 0, RGB(0, 0, 1));
    SetPixel(same.dc, 1, 0, RGB(0, 0, 2));
    ASSERT_TRUE(BitBlt(same.dc, 1, 0, 7, 1, same.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(same.px(1, 0), 0x000001u);
    // Copying left to right in place would have overwritten pixel 1 before it was read and left 1
    // here instead of 2.
    EXPECT_EQ(same.px(2, 0), 0x000002u);
    ASSERT_TRUE(BitBlt(same.dc, 0, 0, 8, 1, 0, 0, 0, DSTINVERT)); // no source needed
    EXPECT_EQ(same.px(0, 0), 0xFFFFFEu);
    EXPECT_FALSE(BitBlt(same.dc, 0, 0, 8, 1, 0, 0, 0, SRCCOPY));
    // Getting bm back shows it stayed selected throughout; the old bitmap returns to the DC before
    // that is deleted.
    EXPECT_EQ(SelectObject(mem, old), bm);
    DeleteDC(mem);
}

TEST_F(Drawing, IconsAreBlendedByTheirAlpha) {
    // Pixels are 0xAARRGGBB, row by row: opaque blue and half red above, transparent and opaque
    // green below.
    const std::uint32_t argb[4] = {0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00};
    HICON icon = gdi::createIcon(2, 2, argb);
    ASSERT_NE(icon, 0);
    const gdi::IconImage* image = gdi::iconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    Canvas canvas(4, 4);
    gdi::drawIconImage(canvas.dc, 1, 1, icon);
    EXPECT_EQ(canvas.px(1, 1), 0x0000FFu);
    // Alpha 0x80 leaves 127/255 of the white: green and blue become 0x7F, while red is 255 in both
    // and stays 0xFF.
    EXPECT_EQ(canvas.px(2, 1), 0xFF7F7Fu); // half red over white
    EXPECT_EQ(canvas.px(1, 2), 0xFFFFFFu); // fully transparent
    EXPECT_EQ(canvas.px(2, 2), 0x00FF00u);
    gdi::drawIconImage(canvas.dc, 3, 3, icon); // cut at the surface edge
    // Only the icon's top left pixel still falls on the 4 by 4 surface.
    EXPECT_EQ(canvas.px(3, 3), 0x0000FFu);
    gdi::destroyIcon(icon);
    EXPECT_EQ(gdi::iconImage(icon), nullptr);
    EXPECT_EQ(gdi::createIcon(0, 2, argb), 0);
    EXPECT_EQ(gdi::createIcon(2, 2, nullptr), 0);
}

} // namespace
