// The Static control: aligned and wrapped text, mnemonics, icons, fonts, hit testing.
#include "button_parent.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace buttontest {
namespace {

// The box around the pixels of `hwnd` that are not white.
RECT inkOf(HWND hwnd) {
    const RECT c = clientOf(hwnd);
    // The box starts inside out, so the first ink pixel sets all four sides: a single pixel at (3,
    // 5) gives {3, 5, 4, 6}. Right and bottom are exclusive. A blank window returns the starting
    // box, whose left is greater than its right.
    RECT ink{c.right, c.bottom, 0, 0};
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x)
            if (pixel(hwnd, x, y) != kWhite)
                ink = RECT{std::min<int>(ink.left, x), std::min<int>(ink.top, y),
                           std::max<int>(ink.right, x + 1), std::max<int>(ink.bottom, y + 1)};
    return ink;
}

// Measures the font a new device context starts with. A font given by WM_SETFONT is not selected
// here, so the result fits labels that have none.
int lineHeightOf(HWND hwnd) {
    const HDC dc = GetDC(hwnd);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(hwnd, dc);
    return tm.tmHeight;
}

TEST(StaticText, AlignsLeftCentreAndRight) {
    freshParent();
    const HWND left = makeControl("Static", "Text", SS_LEFT, 1, {10, 10, 210, 30});
    // The class name is spelt in three ways on purpose of the lookup, which must ignore case.
    const HWND centre = makeControl("STATIC", "Text", SS_CENTER, 2, {10, 40, 210, 60});
    const HWND right = makeControl("static", "Text", SS_RIGHT, 3, {10, 70, 210, 90});
    const RECT l = inkOf(left), c = inkOf(centre), r = inkOf(right);
    EXPECT_LE(l.left, 2);
    EXPECT_GE(r.right, 197);
    // Compares the blank margins on both sides of the 200 pixel wide control. The equal ink widths
    // below show that alignment shifts the text without changing it.
    EXPECT_NEAR(c.left, 200 - c.right, 3);
    EXPECT_EQ(l.right - l.left, c.right - c.left);
    EXPECT_EQ(l.right - l.left, r.right - r.left);
}

TEST(StaticText, WrapsLongTextAtBlanks) {
    freshParent();
    const HWND label = makeControl("Static", "Bitte warten, durchsuche Dateien...", SS_LEFT, 200,
                                   {10, 10, 110, 110});
    const RECT ink = inkOf(label);
    EXPECT_LE(ink.right, 100);
    // The ink of two lines fits into two line heights, so anything taller needs a third line.
    EXPECT_GT(ink.bottom - ink.top, 2 * lineHeightOf(label)) << "three lines or more";
}

TEST(StaticText, MnemonicsUnlessNoPrefix) {
    freshParent();
    const HWND marked = makeControl("Static", "&Datei", SS_LEFT, 1, {10, 10, 200, 30});
    const HWND literal =
        makeControl("Static", "&Datei", SS_LEFT | SS_NOPREFIX, 2, {10, 40, 200, 60});
    const HWND plain = makeControl("Static", "Datei", SS_LEFT, 3, {10, 70, 200, 90});
    EXPECT_EQ(inkOf(marked).right, inkOf(plain).right) << "the '&' is not shown";
    EXPECT_GT(inkOf(literal).right, inkOf(plain).right + 3) << "the '&' is shown";
    // Both boxes are in their own client coordinates, so the bottoms compare directly although the
    // controls stand at different heights.
    EXPECT_GT(inkOf(marked).bottom, inkOf(plain).bottom) << "the underline below the letter";
}

TEST(StaticText, SetTextRepaints) {
    freshParent();
    const HWND status = makeControl("Static", "", SS_LEFT, 200, {10, 10, 200, 30});
    // The control is 190 by 20 pixels, and with no text every one of them is white.
    EXPECT_EQ(countColour(status, clientOf(status), kWhite), 190 * 20);
    SetWindowText(status, "Gefunden: 3");
    EXPECT_LT(darkest(status, clientOf(status)), 40);
    EXPECT_EQ(script::textOf(status), "Gefunden: 3");
    // An empty text must also erase the old letters, or the count below falls short.
    SetWindowText(status, "");
    EXPECT_EQ(countColour(status, clientOf(status), kWhite), 190 * 20);
}

TEST(StaticText, KeepsItsFontAndDrawsWithIt) {
    freshParent();
    const HWND label = makeControl("Static", "Listings:", SS_LEFT, 1, {10, 10, 300, 60});
    EXPECT_EQ(SendMessage(label, WM_GETFONT, 0, 0), 0) << "the system font until one is set";
    // Measured before the new font is set, as the later comparison needs the old size.
    const RECT systemInk = inkOf(label);
    const HFONT big = CreateFont(40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SendMessage(label, WM_SETFONT, big, TRUE);
    EXPECT_EQ(HFONT(SendMessage(label, WM_GETFONT, 0, 0)), big);
    const RECT bigInk = inkOf(label);
    EXPECT_GT(bigInk.right - bigInk.left, systemInk.right - systemInk.left + 20);
    EXPECT_GT(bigInk.bottom - bigInk.top, systemInk.bottom - systemInk.top);
    // The window goes first because it still uses the font, and WM_SETFONT does not hand over
    // ownership: the test deletes the font itself.
    DestroyWindow(label);
    DeleteObject(big);
}

TEST(StaticText, IsTransparentToTheMouseAndToDialogKeys) {
    freshParent();
    const HWND label = makeControl("Static", "Suchstring:", SS_LEFT, 0xFFFF, {10, 10, 200, 30});
    // WM_NCHITTEST carries a screen position. HTTRANSPARENT makes the system look for the window
    // underneath, which is how the click below gets to the parent.
    EXPECT_EQ(SendMessage(label, WM_NCHITTEST, 0, MAKELPARAM(20, 20)), HTTRANSPARENT);
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // A click on the label reaches the window behind it.
    script::click(script::window(label));
    script::check([] { EXPECT_EQ(parentPresses(), 1); }, "after the click");
    quitStep();
    runScript();
}

TEST(StaticIcon, ShowsTheIconResourceNamedByItsTextAndTakesItsSize) {
    freshParent();
    // The value is arbitrary; it just has to be the same at registration and in CreateWindow,
    // where the text "#1" asks for icon number 1.
    const HINSTANCE instance = 0x1234;
    std::vector<std::uint32_t> blue(32 * 32, 0xFF0000FFu);
    const HICON icon = gdi::createIcon(32, 32, blue.data());
    user::registerIconResource(instance, 1, icon);
    const HWND shown = CreateWindow("Static", "#1", WS_CHILD | WS_VISIBLE | SS_ICON, 100, 20, 24,
                                    26, parent(), HMENU(0xFFFF), instance, nullptr);
    ASSERT_NE(shown, 0);
    EXPECT_EQ(HICON(SendMessage(shown, STM_GETICON, 0, 0)), icon);
    RECT c = clientOf(shown);
    EXPECT_EQ(c.right, 32) << "the control takes the size of its icon";
    EXPECT_EQ(c.bottom, 32);
    RECT w;
    GetWindowRect(shown, &w);
    // GetWindowRect gives screen coordinates, so the corner is converted to the parent's before it
    // is compared with the 100 and 20 used at creation.
    POINT at{w.left, w.top};
    ScreenToClient(parent(), &at);
    EXPECT_EQ(at.x, 100) << "and keeps its place";
    EXPECT_EQ(at.y, 20);
    EXPECT_EQ(pixel(shown, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(shown, 31, 31), RGB(0, 0, 255));
    // Column 132 is the first one right of the icon, which covers 100 to 131.
    EXPECT_EQ(pixel(parent(), 100 + 32, 20 + 5), kWhite) << "nothing drawn beside it";

    // A name that is not there shows nothing, and nothing breaks.
    const HWND missing = CreateWindow("Static", "#7", WS_CHILD | WS_VISIBLE | SS_ICON, 150, 20, 24,
                                      26, parent(), HMENU(0xFFFF), instance, nullptr);
    EXPECT_EQ(SendMessage(missing, STM_GETICON, 0, 0), 0);
    // With no icon to take a size from, the control stays 24 by 26 as created, and blank.
    EXPECT_EQ(countColour(missing, clientOf(missing), kWhite), 24 * 26);
}

TEST(StaticRect, FilledRectanglesHaveTheirColours) {
    freshParent();
    const HWND black = makeControl("Static", "", SS_BLACKRECT, 1, {10, 10, 30, 30});
    const HWND white = makeControl("Static", "", SS_WHITERECT, 2, {40, 10, 60, 30});
    // 20 by 20 pixels make 400, so the fill must reach every edge with no border left over.
    EXPECT_EQ(countColour(black, clientOf(black), kBlack), 400);
    EXPECT_EQ(countColour(white, clientOf(white), kWhite), 400);
}

} // namespace
} // namespace buttontest
