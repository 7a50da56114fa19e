// FillRect, FrameRect, InvertRect, DrawFocusRect and DrawIcon on a memory bitmap.
#include "drawing_canvas.h"

#include "platform/gdi/surface.h"
#include "platform/user/drawing.h"
#include "platform/user/stock_icons.h"

namespace drawing_test {
namespace {

using RectDrawing = DrawingTest;

// Checks the rectangle and icon drawing calls by reading pixels back from a Canvas. The drawing
// tests start from a known background, look at pixels on both sides of an edge and count the
// changed ones, which exposes paint outside the rectangle. A brush argument is either a real
// handle or a system colour number plus one, and the last test pins down how the two are told
// apart.
TEST_F(RectDrawing, FillRectTakesBrushesAndSystemColours) {
    const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    struct Case {
        const char* what;
        HBRUSH brush;
        COLORREF expected;
    };
    const Case cases[] = {
        {"solid brush", red, RGB(200, 0, 0)},
        {"stock black brush", HBRUSH(GetStockObject(BLACK_BRUSH)), kBlack},
        {"stock light grey brush", HBRUSH(GetStockObject(LTGRAY_BRUSH)), RGB(192, 192, 192)},
        {"COLOR_BTNFACE + 1", HBRUSH(COLOR_BTNFACE + 1), GetSysColor(COLOR_BTNFACE)},
        {"COLOR_BTNSHADOW + 1", HBRUSH(COLOR_BTNSHADOW + 1), GetSysColor(COLOR_BTNSHADOW)},
        {"COLOR_HIGHLIGHT + 1", HBRUSH(COLOR_HIGHLIGHT + 1), GetSysColor(COLOR_HIGHLIGHT)},
        {"COLOR_WINDOW + 1", HBRUSH(COLOR_WINDOW + 1), GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(20, 20);
        // The count below needs a background that differs from the fill; white would clash with
        // COLOR_WINDOW.
        canvas.clear(RGB(1, 2, 3));
        const RECT r{2, 3, 12, 9};
        EXPECT_NE(FillRect(canvas.dc(), &r, c.brush), 0);
        EXPECT_EQ(canvas.at(2, 3), c.expected);
        EXPECT_EQ(canvas.at(11, 8), c.expected);
        // Right and bottom edges are outside, as always for a RECT.
        EXPECT_EQ(canvas.at(12, 8), RGB(1, 2, 3));
        EXPECT_EQ(canvas.at(11, 9), RGB(1, 2, 3));
        // Columns 2 to 11 and rows 3 to 8 make 60 pixels.
        EXPECT_EQ(canvas.countNot(RGB(1, 2, 3)), 10 * 6);
    }
    DeleteObject(red);
}

TEST_F(RectDrawing, FillRectKeepsTheBrushOfTheDC) {
    Canvas canvas(10, 10);
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    // Blue plays the part of a brush the caller has selected for its own use.
    const HGDIOBJ before = SelectObject(canvas.dc(), blue);
    const RECT r{0, 0, 5, 5};
    FillRect(canvas.dc(), &r, HBRUSH(COLOR_BTNFACE + 1));
    // SelectObject returns the brush it replaces, so this one call shows that blue was still
    // selected and also frees it for deletion.
    EXPECT_EQ(SelectObject(canvas.dc(), before), blue);
    DeleteObject(blue);
}

TEST_F(RectDrawing, BadArgumentsDrawNothing) {
    Canvas canvas(10, 10);
    // Right and bottom lie before left and top, so the rectangle holds no pixel.
    const RECT inverted{8, 8, 2, 2};
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, HBRUSH(COLOR_BTNFACE + 1)), 0);
    EXPECT_EQ(FillRect(canvas.dc(), &inverted, 0), 0);
    FillRect(canvas.dc(), &inverted, HBRUSH(GetStockObject(BLACK_BRUSH)));
    // Handles that are no brush paint nothing, whatever the DC has selected.
    const RECT some{1, 1, 5, 5};
    // Black would show on the white canvas, so a fill that fell back on the DC's own brush would
    // fail the count at the end.
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(FillRect(canvas.dc(), &some, HBRUSH(0x7777)), 0);
    FrameRect(canvas.dc(), &some, HBRUSH(0x7777));
    FrameRect(canvas.dc(), &inverted, HBRUSH(GetStockObject(BLACK_BRUSH)));
    InvertRect(canvas.dc(), &inverted);
    DrawFocusRect(canvas.dc(), &inverted);
    InvertRect(canvas.dc(), nullptr);
    DrawFocusRect(canvas.dc(), nullptr);
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, 0));
    // One count covers all the calls above: a single pixel from any of them fails the test.
    EXPECT_EQ(canvas.countNot(kWhite), 0);
}

TEST_F(RectDrawing, FrameRectDrawsOnlyTheOutline) {
    Canvas canvas(20, 20);
    const RECT r{3, 4, 13, 10};
    FrameRect(canvas.dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.at(3, 4), kBlack);
    EXPECT_EQ(canvas.at(12, 9), kBlack);
    EXPECT_EQ(canvas.at(7, 4), kBlack);
    EXPECT_EQ(canvas.at(3, 7), kBlack);
    EXPECT_EQ(canvas.at(4, 5), kWhite);
    EXPECT_EQ(canvas.at(13, 10), kWhite);
    // Two rows of 10 and two columns of 4, since the corners already belong to the rows: 28
    // pixels.
    EXPECT_EQ(canvas.countNot(kWhite), 2 * 10 + 2 * 4);
}

TEST_F(RectDrawing, InvertRectTwiceRestores) {
    Canvas canvas(10, 10);
    const RECT r{1, 1, 6, 6};
    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.at(1, 1), kBlack);
    EXPECT_EQ(canvas.at(6, 6), kWhite);
    // Columns and rows 1 to 5, 25 pixels; (6, 6) is already outside.
    EXPECT_EQ(canvas.countNot(kWhite), 25);
    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.countNot(kWhite), 0);
}

TEST_F(RectDrawing, FocusRectIsDottedAndTakenAwayByDrawingItAgain) {
    Canvas canvas(30, 20);
    canvas.clear(RGB(192, 192, 192));
    const RECT r{2, 3, 22, 13};
    DrawFocusRect(canvas.dc(), &r);
    // Inverting 192 gives 255 - 192 = 63 in each channel.
    const COLORREF inverted = RGB(63, 63, 63);
    int onOutline = 0;
    for (int x = r.left; x < r.right; ++x) {
        const bool here = canvas.at(x, r.top) == inverted;
        onOutline += here;
        // Neighbours along an edge alternate between inverted and untouched.
        if (x + 1 < r.right) {
            // Holds for either starting phase, because it only asks that two neighbours differ.
            EXPECT_NE(here, canvas.at(x + 1, r.top) == inverted) << x;
        }
    }
    // The top edge is 20 pixels long, so strict alternation gives 10.
    EXPECT_GE(onOutline, 9);
    // The rectangle shrunk by one pixel on each side must be untouched, so the dots lie on the
    // outermost line only.
    EXPECT_EQ(
        canvas.countNot(RGB(192, 192, 192), {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), 0);
    // Top and bottom give about 10 dots each, so more than 20 needs dots on the sides as well.
    EXPECT_GT(canvas.countNot(RGB(192, 192, 192)), 20);
    // The second call inverts the same pixels back, which works only if the dot pattern is the
    // same each time.
    DrawFocusRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.countNot(RGB(192, 192, 192)), 0);
}

TEST_F(RectDrawing, DrawIconBlendsTheStopSignOverTheBackground) {
    Canvas canvas(40, 40);
    canvas.clear(RGB(0, 128, 0));
    const HICON stop = user::createStockIcon(user::StockIcon::StopSign);
    ASSERT_NE(stop, 0);
    EXPECT_TRUE(DrawIcon(canvas.dc(), 4, 4, stop));
    int red = 0;
    // The icon is 32 x 32 and drawn at (4, 4), so it covers 4 to 35 both ways.
    for (int y = 4; y < 36; ++y)
        for (int x = 4; x < 36; ++x)
            red += canvas.at(x, y) == RGB(255, 0, 0);
    // Only pure red counts, so other colours in the sign are ignored; 300 is a lower limit out of
    // 1024 pixels.
    EXPECT_GT(red, 300);
    // Its transparent corners and everything outside keep the background.
    EXPECT_EQ(canvas.at(4, 4), RGB(0, 128, 0));
    EXPECT_EQ(canvas.at(35, 35), RGB(0, 128, 0));
    EXPECT_EQ(canvas.countNot(RGB(0, 128, 0), {0, 0, 40, 4}), 0);
    EXPECT_EQ(canvas.countNot(RGB(0, 128, 0), {36, 0, 40, 40}), 0);
    // The test made this icon itself and so frees it.
    gdi::destroyIcon(stop);
}

TEST_F(RectDrawing, TheStopSignIsTheStockHandIcon) {
    const HICON hand = LoadIcon(0, IDI_HAND());
    ASSERT_NE(hand, 0);
    const gdi::IconImage* image = gdi::iconImage(hand);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // Pixels are stored row by row, so this is column 5 of row 16.
    EXPECT_EQ(image->argb[16 * 32 + 5], 0xFFFF0000u); // red inside
    // The top byte is alpha, and 0 there means fully transparent.
    EXPECT_EQ(image->argb[0] >> 24, 0u);              // transparent corner
}

TEST_F(RectDrawing, SmallBrushNumbersFollowOneRule) {
    // 0 is no brush at all, which is why the colour numbers are shifted by one. Real handles,
    // stock or created, must not be taken for colours.
    EXPECT_FALSE(user::isSystemColourBrush(0));
    EXPECT_FALSE(user::isSystemColourBrush(HBRUSH(GetStockObject(WHITE_BRUSH))));
    EXPECT_TRUE(user::isSystemColourBrush(HBRUSH(COLOR_WINDOW + 1)));
    EXPECT_TRUE(user::isSystemColourBrush(HBRUSH(COLOR_BTNHIGHLIGHT + 1)));
    const HBRUSH made = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_FALSE(user::isSystemColourBrush(made));
    DeleteObject(made);
}

} // namespace
} // namespace drawing_test
