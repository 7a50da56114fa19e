/*
 * Checks the life of GDI objects and device contexts: which handle numbers they get, when a
 * selection takes or gives back an object, and when a deleted one is really gone. A DC holds what
 * is selected into it, so deletion ends the program's use of the handle at once, while the DC goes
 * on drawing with the object until another replaces it. Stock objects sit below 0x40 and created
 * ones from there up.
 */
#include "gdi_test_support.h"

#include <set>
#include <vector>

namespace {

using gditest::Canvas;
using gditest::GdiTest;

using Objects = GdiTest;

TEST_F(Objects, StockObjectsHaveTheirOwnHandlesAndCannotBeDeleted) {
    std::set<HGDIOBJ> seen;
    for (int i : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                  WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                  SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ h = GetStockObject(i);
        // Clear of the small numbers callers use for system colours.
        EXPECT_GE(h, 0x20) << i;
        EXPECT_LT(h, 0x40) << i;
        EXPECT_TRUE(seen.insert(h).second) << i;
        // Deleting a stock object reports success but has no effect, so the same index must give
        // the same handle afterwards.
        EXPECT_TRUE(DeleteObject(h)) << i;
        EXPECT_EQ(GetStockObject(i), h) << i;
    }
    // Index 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), and 17 is one past
    // SYSTEM_FIXED_FONT (16).
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(17), 0);
    COLORREF c = 1;
    EXPECT_TRUE(gdi::brushColour(GetStockObject(LTGRAY_BRUSH), &c));
    EXPECT_EQ(c, RGB(192, 192, 192));
    EXPECT_FALSE(gdi::brushColour(GetStockObject(NULL_BRUSH), &c));
    // Still usable after the attempted deletion.
    Canvas canvas(4, 4);
    SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH));
    PatBlt(canvas.dc, 0, 0, 4, 4, PATCOPY);
    EXPECT_EQ(canvas.px(3, 3), 0u);
}

TEST_F(Objects, CreatedObjectsGetDistinctHandlesAboveTheStockOnes) {
    // At 0x20 and above: the handles that callers delete.
    std::set<HGDIOBJ> seen;
    // The order matters, as later lines pick the brush, pen, font and DC by index 0, 1, 2 and 4.
    // The DC is in the list because its handle must not collide with those of the objects.
    std::vector<HGDIOBJ> made = {CreateSolidBrush(RGB(1, 2, 3)), CreatePen(PS_SOLID, 1, 0),
                                 CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"),
                                 CreateCompatibleBitmap(0, 4, 4), CreateCompatibleDC(0)};
    for (HGDIOBJ h : made) {
        EXPECT_GE(h, 0x40);
        EXPECT_TRUE(seen.insert(h).second);
    }
    COLORREF c = 0;
    EXPECT_TRUE(gdi::brushColour(made[0], &c));
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_FALSE(gdi::brushColour(made[1], &c)); // a pen is no brush
    EXPECT_TRUE(UnrealizeObject(made[0]));
    EXPECT_TRUE(UnrealizeObject(GetStockObject(GRAY_BRUSH)));
    EXPECT_FALSE(UnrealizeObject(made[2]));
    // The refused DeleteObject must leave the DC alive, or the first DeleteDC below would fail;
    // the second fails because the handle is gone.
    EXPECT_FALSE(DeleteObject(made[4])); // a DC goes with DeleteDC
    EXPECT_TRUE(DeleteDC(made[4]));
    EXPECT_FALSE(DeleteDC(made[4]));
}

TEST_F(Objects, SelectObjectReturnsThePreviousObjectOfItsKind) {
    Canvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
    HFONT font = CreateFont(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    // A new DC holds the white brush, black pen and system font. Each kind has its own slot, so
    // selecting the pen does not disturb the brush.
    EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc, font), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(ANSI_VAR_FONT)), font);
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(NULL_PEN)), pen);
    // Failures give 0 and change nothing.
    EXPECT_EQ(SelectObject(0, brush), 0);
    EXPECT_EQ(SelectObject(canvas.dc, 0), 0);
    EXPECT_EQ(SelectObject(canvas.dc, 0x7777), 0);
    EXPECT_EQ(SelectObject(canvas.dc, canvas.dc), 0);
    EXPECT_EQ(SelectObject(canvas.dc, CreateCompatibleBitmap(0, 2, 2)), 0); // not a memory DC
    // Getting NULL_BRUSH back shows that the five failed calls left the brush slot as it was.
    EXPECT_EQ(SelectObject(canvas.dc, brush), GetStockObject(NULL_BRUSH));
}

TEST_F(Objects, DeletingASelectedObjectKeepsItUntilItIsDeselected) {
    Canvas canvas(4, 4);
    Canvas other(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(canvas.dc, brush);
    EXPECT_TRUE(DeleteObject(brush));
    // The program may no longer use the handle ...
    EXPECT_EQ(SelectObject(other.dc, brush), 0);
    EXPECT_FALSE(gdi::brushColour(brush, nullptr));
    EXPECT_FALSE(DeleteObject(brush));
    // ... but the DC that holds it still draws with it.
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 4, 4, PATCOPY));
    // Pixels read as 0xRRGGBB, while a COLORREF keeps red in the low byte: RGB(0, 0, 255) is
    // 0xFF0000 but reads back as 0x0000FF.
    EXPECT_EQ(canvas.px(0, 0), 0x0000FFu);
    // The old handle value is still reported as the previous object, though it no longer works as
    // an argument. This swap ends the DC's hold on the brush.
    EXPECT_EQ(SelectObject(canvas.dc, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_FALSE(DeleteObject(brush));

    // A font deleted while selected in a DC that is then deleted.
    HDC mem = CreateCompatibleDC(0);
    HFONT font = CreateFont(30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    SelectObject(mem, font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(HIWORD(GetTextExtent(mem, "x", 1)), 30);
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteObject(font));
}

TEST_F(Objects, BitmapsLiveInOneMemoryDcAtATime) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bm = CreateCompatibleBitmap(a, 8, 8);
    ASSERT_NE(bm, 0);
    HGDIOBJ firstA = SelectObject(a, bm);
    EXPECT_NE(firstA, 0); // the 1x1 bitmap every memory DC starts with
    EXPECT_LT(firstA, 0x40);
    EXPECT_EQ(SelectObject(b, bm), 0);
    // Putting the first bitmap back is what releases bm; only then can b take it.
    EXPECT_EQ(SelectObject(a, firstA), bm);
    EXPECT_NE(SelectObject(b, bm), 0);
    // Deleted while selected: drawing still lands in it.
    EXPECT_TRUE(DeleteObject(bm));
    // (7, 7) is the far corner of the 8x8 bitmap and lies outside the 1x1 one, so reading the
    // colour back shows that bm is still selected.
    EXPECT_EQ(SetPixel(b, 7, 7, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(b, 7, 7), RGB(1, 2, 3));
    EXPECT_TRUE(DeleteDC(b));
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_EQ(CreateCompatibleBitmap(0, 100000, 100000), 0);
    EXPECT_EQ(CreateCompatibleBitmap(0, -1, 5), 0);
    EXPECT_NE(CreateCompatibleBitmap(0, 0, 0), 0);
    EXPECT_EQ(CreateCompatibleDC(0x7777), 0);
}

TEST_F(Objects, SaveDcAndRestoreDcBringBackTheAttributes) {
    Canvas canvas(20, 20);
    HDC dc = canvas.dc;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    int first = SaveDC(dc);
    EXPECT_EQ(first, 1);
    SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    SetBkMode(dc, TRANSPARENT);
    IntersectClipRect(dc, 0, 0, 5, 5);
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkColor(dc, RGB(3, 3, 3));
    // -1 goes back one level, to the state saved as 2: the background colour set since is undone,
    // but the text colour set before that save stays.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    EXPECT_TRUE(DeleteObject(red)); // still held by the DC
    // A positive number names the level itself. Level 1 was saved before red was selected, so
    // going back to it drops the DC's last hold on the brush.
    EXPECT_TRUE(RestoreDC(dc, first));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(red)); // gone with the restore
    PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
    EXPECT_EQ(canvas.px(19, 19), 0u); // the clip went with the restore too
    EXPECT_FALSE(RestoreDC(dc, 1));
    EXPECT_FALSE(RestoreDC(dc, -1));
    EXPECT_FALSE(RestoreDC(dc, 0));
}

TEST_F(Objects, OwnDcsKeepTheirFontWhenReboundAndResetForFreshUse) {
    gdi::Surface a, b;
    a.resize(10, 10);
    b.resize(20, 20);
    HDC dc = gdi::createSurfaceDC(&a, 0, 0, RECT{0, 0, 10, 10});
    HFONT font = CreateFont(24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    SelectObject(dc, font);
    SetTextColor(dc, RGB(5, 5, 5));
    gdi::bindSurfaceDC(dc, &b, 2, 3, RECT{2, 3, 12, 13});
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), 24);
    EXPECT_EQ(GetTextColor(dc), RGB(5, 5, 5));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The clip is given in surface coordinates and read back relative to the origin (2, 3): 2..12
    // and 3..13 become 0..10 each.
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    gdi::resetDCState(dc);
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), 16);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // Shows that the reset put the system font back, and selects the 24-high font again for the
    // measurement further down.
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // Drawing with no surface bound does nothing and measuring still works.
    gdi::bindSurfaceDC(dc, nullptr, 0, 0, RECT{});
    EXPECT_TRUE(PatBlt(dc, 0, 0, 5, 5, BLACKNESS));
    EXPECT_TRUE(TextOut(dc, 0, 0, "abc", 3));
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), 24);
    DeleteDC(dc);
}

TEST_F(Objects, ResetFreesEverythingButTheStockObjects) {
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, brush);
    gdi::resetGdi();
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(gdi::brushColour(GetStockObject(BLACK_BRUSH), nullptr));
    HDC fresh = CreateCompatibleDC(0);
    EXPECT_EQ(HIWORD(GetTextExtent(fresh, "x", 1)), 16);
}

TEST_F(Objects, AFullTableRefusesNewObjects) {
    std::vector<HBRUSH> brushes;
    // Fills the table with brushes until creation gives 0. The bound of 70000 stops the test if
    // that never happens.
    for (;;) {
        HBRUSH b = CreateSolidBrush(0);
        if (!b) break;
        brushes.push_back(b);
        ASSERT_LT(brushes.size(), 70000u);
    }
    EXPECT_GT(brushes.size(), 60000u);
    // DCs draw on the same table as brushes, so none can be made either.
    EXPECT_EQ(CreateCompatibleDC(0), 0);
    EXPECT_TRUE(DeleteObject(brushes[100]));
    EXPECT_NE(CreateSolidBrush(0), 0); // the freed handle is given out again
}

} // namespace
