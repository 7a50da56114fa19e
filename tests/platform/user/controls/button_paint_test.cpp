// The look of buttons, labels and group boxes, read from the window's pixels.
#include "button_parent.h"

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

namespace buttontest {
namespace {

// The same grey marks the raised button's lower right edge, the pressed button's upper left edge
// and disabled text. Its channels are 128, so a `darkest` of at least 128 means that nothing
// darker than this grey is in the rectangle.
constexpr COLORREF kShadow = RGB(128, 128, 128);

// Pixels that differ between two windows of the same size.
int differences(HWND a, HWND b, RECT* box = nullptr) {
    // The size comes from a alone, so b must be at least as large for each pixel read to lie
    // inside it.
    const RECT r = clientOf(a);
    int n = 0;
    // Starts inside out, so that the first differing pixel sets all four edges. With no difference
    // it stays that way and describes no area.
    RECT ink{r.right, r.bottom, 0, 0};
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            if (pixel(a, x, y) == pixel(b, x, y)) continue;
            ++n;
            // Right and bottom lie one past the last differing pixel: differences in columns 10 to
            // 15 of row 17 give {10, 17, 16, 18}, a height of 1.
            ink = RECT{std::min<int>(ink.left, x), std::min<int>(ink.top, y),
                       std::max<int>(ink.right, x + 1), std::max<int>(ink.bottom, y + 1)};
        }
    if (box) *box = ink;
    return n;
}

TEST(ButtonPaint, GreyCtlColorAnswerShowsBehindLabelsGroupsCheckBoxesAndButtonCorners) {
    freshParent(400, 220);
    // Has to follow freshParent, which sets the answer back to off, and come before the controls
    // first paint.
    answerGrey(true);
    const HWND label = makeControl("Static", "Suchstring:", SS_LEFT, 0xFFFF, {20, 30, 150, 50});
    const HWND check = makeControl("Button", "&sofort durchsuchen", WS_TABSTOP | BS_AUTOCHECKBOX,
                                   106, {20, 60, 250, 80});
    const HWND push =
        makeControl("Button", "&OK", WS_TABSTOP | BS_PUSHBUTTON, 1, {20, 100, 100, 124});
    // Made last, as a program makes its group boxes: below the controls it encloses.
    const HWND group =
        makeControl("button", "Durchsuchen...", BS_GROUPBOX, 0xFFFF, {5, 4, 395, 215});

    // Right of each text the control shows the parent's brush.
    EXPECT_EQ(pixel(label, 125, 10), kGrey);
    EXPECT_EQ(pixel(check, 225, 10), kGrey);
    EXPECT_EQ(pixel(push, 0, 0), kGrey) << "the corner the rounded frame leaves out";
    // The button is 80 by 24, so this is its last pixel, the opposite corner.
    EXPECT_EQ(pixel(push, 79, 23), kGrey);
    EXPECT_EQ(pixel(group, 2, 1), kGrey) << "above the frame line";
    // The group box starts at (5, 4), so this pixel belongs to the parent alone.
    EXPECT_EQ(pixel(parent(), 2, 2), kWhite)
        << "the parent itself keeps its white class background";
    // The texts are black on grey: dark ink and nothing white around it.
    EXPECT_LT(darkest(label, {0, 0, 120, 20}), 40);
    // Starting at column 17 leaves out the check box square, whose own dark lines could pass for
    // text.
    EXPECT_LT(darkest(check, {17, 0, 200, 20}), 40);
    // An opaque text background would leave white around the letters.
    EXPECT_EQ(countColour(label, clientOf(label), kWhite), 0);
    EXPECT_EQ(countColour(check, {17, 0, 230, 20}, kWhite), 0);
    // Every control asked its parent, with its own type.
    auto asked = [](HWND h, WORD type) {
        // A control may ask again each time it paints; one request of the right type is enough.
        for (const ColourRequest& r : colourRequests())
            if (r.control == h && r.type == type) return true;
        return false;
    };
    EXPECT_TRUE(asked(label, CTLCOLOR_STATIC));
    EXPECT_TRUE(asked(group, CTLCOLOR_BTN));
    EXPECT_TRUE(asked(check, CTLCOLOR_BTN));
    EXPECT_TRUE(asked(push, CTLCOLOR_BTN));
    EXPECT_TRUE(script::snapshot(parent(), ::testing::TempDir() + "button_ctlcolor.png"));
}

TEST(ButtonPaint, DefaultColoursAreTheWindowColours) {
    // The grey answer is off here, so the parent hands WM_CTLCOLOR to DefWindowProc and the
    // default colours show.
    freshParent();
    const HWND label = makeControl("Static", "Listings:", SS_LEFT, 0xFFFF, {10, 10, 150, 30});
    const HWND check = makeControl("Button", "Kasten", BS_CHECKBOX, 3, {10, 40, 150, 60});
    EXPECT_EQ(pixel(label, 130, 10), kWhite);
    EXPECT_EQ(pixel(check, 130, 10), kWhite);
    EXPECT_LT(darkest(label, {0, 0, 100, 20}), 40);
}

TEST(ButtonPaint, PushButtonFacePressedLookAndDisabledText) {
    freshParent();
    const HWND button = makeControl("Button", "&Beenden", BS_PUSHBUTTON, 2, {10, 10, 100, 34});
    // The 90 by 24 button less 5 pixels on each side, so that the black frame and the edges do not
    // count as text.
    const RECT face{5, 5, 85, 19};
    EXPECT_EQ(pixel(button, 1, 0), kBlack);
    EXPECT_EQ(pixel(button, 1, 1), kWhite) << "highlight";
    // One pixel in from the last pixel (89, 23), next to the frame.
    EXPECT_EQ(pixel(button, 88, 22), kShadow) << "shadow";
    EXPECT_EQ(pixel(button, 45, 3), kGrey) << "face";
    EXPECT_LT(darkest(button, face), 40) << "black text";

    // BM_SETSTATE changes the pressed look without any mouse input.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(pixel(button, 1, 1), kShadow) << "pressed: shadow at the top left";
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(pixel(button, 1, 1), kWhite);

    EnableWindow(button, FALSE);
    // Black letters would bring this down to near 0; the darkest ink left is the shadow grey.
    EXPECT_GE(darkest(button, face), 128) << "grey text only";
    // Counting grey pixels shows that the text is still drawn; an empty face would pass the check
    // before this one.
    EXPECT_GT(countColour(button, face, kShadow), 10);
}

TEST(ButtonPaint, DisabledLabelsAndCheckBoxesHaveGreyText) {
    freshParent();
    const HWND label = makeControl("Static", "Laufwerk:", SS_LEFT, 0xFFFF, {10, 10, 150, 30});
    const HWND check = makeControl("Button", "Kasten", BS_CHECKBOX, 3, {10, 40, 150, 60});
    EnableWindow(label, FALSE);
    EnableWindow(check, FALSE);
    EXPECT_GE(darkest(label, clientOf(label)), 128);
    EXPECT_GT(countColour(label, clientOf(label), kShadow), 5);
    EXPECT_GE(darkest(check, {17, 0, 140, 20}), 128);
}

TEST(ButtonPaint, MnemonicLetterIsUnderlined) {
    freshParent();
    // Both buttons have the same size and letters, so only the effect of the ampersand can differ.
    const HWND marked = makeControl("Button", "&Beenden", BS_PUSHBUTTON, 2, {10, 10, 100, 34});
    const HWND plain = makeControl("Button", "Beenden", BS_PUSHBUTTON, 3, {10, 50, 100, 74});
    RECT where;
    const int n = differences(marked, plain, &where);
    EXPECT_GE(n, 4);
    EXPECT_EQ(where.bottom - where.top, 1) << "one row: the underline";
    EXPECT_LE(where.right - where.left, 14) << "under one letter";
    EXPECT_EQ(pixel(marked, where.left, where.top), kBlack);
}

TEST(ButtonPaint, FocusRectangleComesAndGoesWithTheFocus) {
    freshParent();
    const HWND a =
        makeControl("Button", "&Info", WS_TABSTOP | BS_PUSHBUTTON, 110, {10, 10, 100, 34});
    const HWND b =
        makeControl("Button", "&Info", WS_TABSTOP | BS_PUSHBUTTON, 111, {10, 50, 100, 74});
    // Shows that the two look alike without the focus, so that later differences come from the
    // focus alone.
    EXPECT_EQ(differences(a, b), 0);
    SetFocus(a);
    RECT where;
    EXPECT_GT(differences(a, b, &where), 10);
    // The rectangle lies inside the 90 pixel wide button, clear of the frame on both sides.
    EXPECT_GT(where.left, 2);
    EXPECT_LT(where.right, 88);
    SetFocus(b);
    EXPECT_GT(differences(a, b), 10);
    SetFocus(0);
    EXPECT_EQ(differences(a, b), 0);
}

TEST(ButtonPaint, GroupBoxFrameIsBrokenByItsText) {
    freshParent();
    const HWND group =
        makeControl("Button", "Verzeichnis w\xE4hlen...", BS_GROUPBOX, 0xFFFF, {10, 10, 300, 190});
    TEXTMETRIC tm;
    const HDC dc = GetDC(group);
    GetTextMetrics(dc, &tm);
    // The text is 21 bytes, the umlaut being one byte (0xE4). The width is in the low word of the
    // answer, the height in the high word.
    const int textWidth = LOWORD(GetTextExtent(dc, "Verzeichnis w\xE4hlen...", 21));
    ReleaseDC(group, dc);
    // The frame's top line runs through the middle of the text's height, so its row depends on the
    // font.
    const int line = tm.tmHeight / 2;
    EXPECT_EQ(pixel(group, 2, line), kBlack) << "top line before the text";
    EXPECT_EQ(pixel(group, 7, line), kWhite) << "the gap before the text";
    // The text begins at column 8; four pixels past its end the line has resumed.
    EXPECT_EQ(pixel(group, 8 + textWidth + 4, line), kBlack) << "top line after the text";
    EXPECT_EQ(pixel(group, 0, 100), kBlack);
    // The box is 290 by 180, so column 289 and, in the next check, row 179 are its last.
    EXPECT_EQ(pixel(group, 289, 100), kBlack);
    EXPECT_EQ(pixel(group, 150, 179), kBlack);
    EXPECT_LT(darkest(group, {8, 0, 8 + textWidth, tm.tmHeight}), 40) << "the text";
    EXPECT_EQ(pixel(group, 150, 100), kWhite) << "the inside is the parent's";
}

TEST(ButtonPaint, RadioButtonShowsItsDot) {
    freshParent();
    const HWND radio = makeControl("Button", "Punkt", BS_RADIOBUTTON, 4, {10, 10, 150, 30});
    // A 12 pixel circle centred in the 20 pixel control begins at row 4; row 9 then passes through
    // its middle.
    const int top = (20 - 12) / 2;
    EXPECT_EQ(pixel(radio, 5, top + 5), kWhite);
    EXPECT_EQ(pixel(radio, 0, top + 5), kBlack) << "the circle";
    EXPECT_EQ(pixel(radio, 0, top), kWhite) << "outside the circle";
    SendMessage(radio, BM_SETCHECK, 1, 0);
    EXPECT_EQ(pixel(radio, 5, top + 5), kBlack);
}

} // namespace
} // namespace buttontest
