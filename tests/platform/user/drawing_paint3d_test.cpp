// The shared 3D drawing: button frames, bevels, arrows, mnemonic text.
#include "drawing_canvas.h"

#include "platform/user/paint3d.h"

namespace drawing_test {
namespace {

using Paint3d = DrawingTest;

// Draws the shared 3D pieces on small canvases, then checks chosen pixels and counts the changed
// ones, so that both a wrong shade and a stray pixel show up. Backgrounds are picked to tell
// untouched pixels from painted ones. The mnemonic tests compare against the same text measured
// without its ampersand, and against a table of expected letters.
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
// Differs from every colour expected in a button, so a pixel still showing it was not painted.
constexpr COLORREF kMarker = RGB(0, 200, 0);

TEST_F(Paint3d, ButtonFrameHasTheLookOf31) {
    struct Case {
        const char* what;
        bool pressed, isDefault;
        COLORREF atOneOne;     // just inside the outer frame
        COLORREF innerTopLeft; // first pixel inside the frame(s)
        COLORREF innerBottomRight;
    };
    const Case cases[] = {
        {"raised", false, false, kWhite, kWhite, kShadow},
        {"pressed", true, false, kShadow, kShadow, kGrey},
        {"default", false, true, kBlack, kWhite, kShadow},
        {"default pressed", true, true, kBlack, kShadow, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(40, 24);
        canvas.clear(kMarker);
        user::drawButtonFrame(canvas.dc(), RECT{0, 0, 40, 24}, c.pressed, c.isDefault);
        // The four corner pixels are left to the background: the rounded look.
        EXPECT_EQ(canvas.at(0, 0), kMarker);
        EXPECT_EQ(canvas.at(39, 0), kMarker);
        EXPECT_EQ(canvas.at(0, 23), kMarker);
        EXPECT_EQ(canvas.at(39, 23), kMarker);
        EXPECT_EQ(canvas.at(1, 0), kBlack);
        EXPECT_EQ(canvas.at(0, 12), kBlack);
        EXPECT_EQ(canvas.at(39, 12), kBlack);
        EXPECT_EQ(canvas.at(20, 23), kBlack);
        EXPECT_EQ(canvas.at(1, 1), c.atOneOne);
        // A default button has a second black line, so its bevel starts at (2, 2) instead of (1,
        // 1) and ends at (37, 21) instead of (38, 22).
        const int in = c.isDefault ? 2 : 1;
        EXPECT_EQ(canvas.at(in, in), c.innerTopLeft);
        EXPECT_EQ(canvas.at(39 - in, 23 - in), c.innerBottomRight);
        EXPECT_EQ(canvas.at(20, 12), kGrey); // the face
        // 956 of the 960 pixels are painted: the frame and face leave out nothing but the corners.
        EXPECT_EQ(canvas.countNot(kMarker), 40 * 24 - 4);
    }
}

TEST_F(Paint3d, BevelFrameAndFill) {
    Canvas canvas(20, 20);
    // The right and bottom of the box are exclusive, so its last column and row are 11.
    user::drawBevel(canvas.dc(), RECT{2, 2, 12, 12}, true);
    EXPECT_EQ(canvas.at(2, 2), kWhite);
    EXPECT_EQ(canvas.at(2, 10), kWhite);
    EXPECT_EQ(canvas.at(11, 11), kShadow);
    // The top right corner belongs to the right edge, not to the lit top edge.
    EXPECT_EQ(canvas.at(11, 2), kShadow);
    EXPECT_EQ(canvas.at(5, 11), kShadow);
    // Drawn over the raised bevel without clearing: the sunken one must repaint the same edges
    // with the two colours swapped.
    user::drawBevel(canvas.dc(), RECT{2, 2, 12, 12}, false);
    EXPECT_EQ(canvas.at(2, 5), kShadow);
    EXPECT_EQ(canvas.at(11, 5), kWhite);

    canvas.clear(kWhite);
    user::fillSolid(canvas.dc(), RECT{1, 1, 4, 4}, kMarker);
    user::drawFrame(canvas.dc(), RECT{5, 5, 10, 10}, kBlack);
    // The 3 x 3 fill gives 9. The frame starts at (5, 5), just outside the counted area.
    EXPECT_EQ(canvas.countNot(kWhite, {0, 0, 5, 5}), 9);
    EXPECT_EQ(canvas.at(5, 5), kBlack);
    EXPECT_EQ(canvas.at(7, 7), kWhite);
    // The outline of a 5 x 5 box has 4 * 5 - 4 = 16 pixels, added to the 9 filled ones.
    EXPECT_EQ(canvas.countNot(kWhite), 9 + 16);
}

TEST_F(Paint3d, ArrowsPointTheirWay) {
    // Up: the widest row at the bottom; down: at the top; left/right likewise in columns.
    for (int direction = 0; direction < 4; ++direction) {
        SCOPED_TRACE(direction);
        Canvas canvas(17, 17);
        user::drawArrow(canvas.dc(), RECT{0, 0, 17, 17}, direction, kBlack);
        const RECT ink = canvas.inkBox(kWhite);
        // An untouched canvas gives an inside-out box, and the sizes below would mean nothing.
        ASSERT_LT(ink.left, ink.right);
        const bool vertical = direction < 2;
        // The base is 7 pixels long and the arrow 4 deep, which fits lines that grow by one pixel
        // at each end: 1, 3, 5, 7.
        EXPECT_EQ(vertical ? ink.right - ink.left : ink.bottom - ink.top, 7);
        EXPECT_EQ(vertical ? ink.bottom - ink.top : ink.right - ink.left, 4);
        // Counts the ink in one row for up and down and in one column for left and right, so the
        // same checks serve all four directions.
        auto count = [&](int line) {
            return vertical ? canvas.countNot(kWhite, {0, line, 17, line + 1})
                            : canvas.countNot(kWhite, {line, 0, line + 1, 17});
        };
        const int first = vertical ? ink.top : ink.left;
        const int last = (vertical ? ink.bottom : ink.right) - 1;
        // Up and left have their tip at the smaller coordinate, down and right at the larger one.
        const bool tipFirst = direction == 0 || direction == 2;
        EXPECT_EQ(count(tipFirst ? first : last), 1);
        EXPECT_EQ(count(tipFirst ? last : first), 7);
    }
    Canvas canvas(17, 17);
    // A direction outside 0 to 3 and an empty rectangle must both draw nothing.
    user::drawArrow(canvas.dc(), RECT{0, 0, 17, 17}, 7, kBlack);
    user::drawArrow(canvas.dc(), RECT{5, 5, 5, 5}, 0, kBlack);
    EXPECT_EQ(canvas.countNot(kWhite), 0);
}

TEST_F(Paint3d, MnemonicTextDrawsAndMeasuresWithoutMarkers) {
    Canvas canvas(120, 30);
    const HDC dc = canvas.dc();
    const SIZE size = user::measureMnemonicText(dc, "&Beenden", -1);
    // GetTextExtent packs the width in the low word and the height in the high word.
    EXPECT_EQ(size.cx, LOWORD(GetTextExtent(dc, "Beenden", 7)));
    EXPECT_EQ(size.cy, HIWORD(GetTextExtent(dc, "Beenden", 7)));
    // The return value is the width drawn, equal to the measured one, so a caller can continue
    // right after the text.
    EXPECT_EQ(user::drawMnemonicText(dc, 3, 4, "&Beenden", -1), size.cx);
    const RECT ink = canvas.inkBox(kWhite);
    EXPECT_GE(ink.left, 3);
    EXPECT_LE(ink.right, 3 + size.cx);
    EXPECT_EQ(user::drawMnemonicText(dc, 0, 0, nullptr, -1), 0);
}

TEST_F(Paint3d, MnemonicLetters) {
    struct Case {
        const char* text;
        // Unsigned, since 0xC4 could be negative as a plain char.
        unsigned char letter;
    };
    // The letter comes back in upper case, also beyond ASCII: 0xE4 gives 0xC4. A doubled ampersand
    // is literal text and is skipped as a pair, so "&&x&y" finds Y and "a&&b" finds nothing. An
    // ampersand at the very end marks no letter.
    const Case cases[] = {
        {"&OK", 'O'},
        {"&sofort durchsuchen", 'S'},
        {"Lade &in", 'I'},
        {"a&&b", 0},
        {"&&x&y", 'Y'},
        {"plain", 0},
        {"&", 0},
        {"", 0},
        {"&\xE4nderung", 0xC4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user::mnemonicOf(c.text), c.letter) << c.text;
    EXPECT_EQ(user::mnemonicOf(nullptr), 0);
}

} // namespace
} // namespace drawing_test
