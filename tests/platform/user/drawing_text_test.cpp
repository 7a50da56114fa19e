// DrawText: measuring, mnemonics, line breaks, word wrap, alignment, tabs, clipping.
#include "drawing_canvas.h"

#include <climits>
#include <string>

namespace drawing_test {
namespace {

// Measures and draws with DrawText and compares the results with GetTextExtent and GetTextMetrics
// of the same DC, so the expected figures follow the font in use. Measuring goes through calc,
// which also checks on each call that the returned height agrees with the rewritten rectangle; a
// tiny canvas is enough there because DT_CALCRECT paints nothing. The drawing tests use larger
// canvases and examine the ink.
class TextDrawing : public DrawingTest {
  protected:
    int extent(HDC dc, const std::string& s) {
        return LOWORD(GetTextExtent(dc, s.c_str(), int(s.size())));
    }
    int lineHeight(HDC dc) {
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        return tm.tmHeight;
    }
    RECT calc(HDC dc, const char* text, UINT format, int width = INT_MAX / 4) {
        // Top and bottom start equal, so any height comes from DrawText. The default width is a
        // quarter of INT_MAX: far too wide to wrap, and adding 10 cannot overflow.
        RECT r{10, 20, 10 + width, 20};
        const int height = DrawText(dc, text, -1, &r, format | DT_CALCRECT);
        EXPECT_EQ(height, r.bottom - r.top) << text;
        return r;
    }
};

TEST_F(TextDrawing, MeasuresWithoutTheMnemonicMarkers) {
    Canvas canvas(10, 10);
    const HDC dc = canvas.dc();
    struct Case {
        const char* text;
        UINT format;
        const char* shown;
    };
    // A single ampersand vanishes whatever follows it, even a slash or the end of the text, while
    // a doubled one shows once. DT_NOPREFIX keeps it as a plain character.
    const Case cases[] = {
        {"&Datei ansehen", 0, "Datei ansehen"},   {"a&&b", 0, "a&b"},
        {"Gro\xDF-&/Klein", 0, "Gro\xDF-/Klein"}, {"end&", 0, "end"},
        {"&Datei", DT_NOPREFIX, "&Datei"},        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RECT r = calc(dc, c.text, c.format | DT_SINGLELINE);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.right - r.left, extent(dc, c.shown));
        // Holds for the empty text too, which still takes one line.
        EXPECT_EQ(r.bottom - r.top, lineHeight(dc));
    }
}

TEST_F(TextDrawing, UnderlinesTheMnemonicLetterOnly) {
    Canvas plain(120, 30), marked(120, 30);
    RECT r{2, 2, 118, 28};
    DrawText(plain.dc(), "OK Datei", -1, &r, DT_LEFT | DT_SINGLELINE);
    // The same text at the same place, so the two canvases can differ only by the underline.
    DrawText(marked.dc(), "OK &Datei", -1, &r, DT_LEFT | DT_SINGLELINE);
    // The 2 is the left edge of r; the marked letter spans the width between "OK " and "OK D".
    const int dStart = 2 + extent(plain.dc(), "OK ");
    const int dEnd = 2 + extent(plain.dc(), "OK D");
    // Underline pixels that the glyph has already blackened do not differ, so the lower limit at
    // the end is only half the letter's width.
    int differing = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            if (plain.at(x, y) == marked.at(x, y)) continue;
            ++differing;
            EXPECT_GE(x, dStart);
            EXPECT_LT(x, dEnd);
            EXPECT_EQ(marked.at(x, y), kBlack);
        }
    // One row of the letter's width.
    EXPECT_GE(differing, (dEnd - dStart) / 2);
    EXPECT_LE(differing, dEnd - dStart);
}

TEST_F(TextDrawing, BreaksLinesAtCrLfCrAndLf) {
    Canvas canvas(10, 10);
    const HDC dc = canvas.dc();
    const int h = lineHeight(dc);
    struct Case {
        const char* text;
        int lines;
    };
    // CR LF counts as one break, and so does either character alone. A break at the very end opens
    // no further line, so "one\r\n" has 1, while the empty line in the middle of "one\r\n\r\ntwo"
    // counts and makes 3. Empty text has one line.
    const Case cases[] = {
        {"one", 1},     {"one\r\ntwo", 2},     {"one\rtwo", 2},     {"one\ntwo", 2},
        {"one\r\n", 1}, {"one\r\n\r\ntwo", 3}, {"a\rb\nc\r\nd", 4}, {"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RECT r = calc(dc, c.text, DT_LEFT);
        EXPECT_EQ(r.bottom - r.top, c.lines * h);
    }
    // On a single line the breaks are left out.
    const RECT single = calc(dc, "one\r\ntwo", DT_SINGLELINE);
    EXPECT_EQ(single.bottom - single.top, h);
    // The break characters add no width of their own.
    EXPECT_EQ(single.right - single.left, extent(dc, "onetwo"));
}

TEST_F(TextDrawing, WrapsAtBlanksAndBreaksWordsWiderThanTheLine) {
    Canvas canvas(10, 10);
    const HDC dc = canvas.dc();
    const int h = lineHeight(dc);
    const int twoWords = extent(dc, "alpha beta");
    // Room for "alpha beta" but not for "alpha beta alpha".
    RECT r = calc(dc, "alpha beta alpha beta", DT_WORDBREAK, twoWords + 2);
    // Four words at two per line.
    EXPECT_EQ(r.bottom - r.top, 2 * h);
    EXPECT_EQ(r.right - r.left, twoWords); // the widest line, without its trailing blank

    // Explicit breaks still count inside wrapped text.
    r = calc(dc, "alpha\r\nbeta alpha", DT_WORDBREAK, twoWords + 2);
    // The break ends the first line after "alpha"; "beta alpha" then fits on the second.
    EXPECT_EQ(r.bottom - r.top, 2 * h);

    // A word wider than the line is broken between characters; every piece fits.
    const int narrow = extent(dc, "WWW");
    r = calc(dc, "WWWWWWWWWWWW", DT_WORDBREAK, narrow);
    // Twelve letters at three per line make four lines.
    EXPECT_EQ(r.bottom - r.top, 4 * h);
    EXPECT_LE(r.right - r.left, narrow);

    // No room at all still gives one character per line, and ends.
    r = calc(dc, "abc", DT_WORDBREAK, 0);
    EXPECT_EQ(r.bottom - r.top, 3 * h);
}

TEST_F(TextDrawing, WrappedLinesAreDrawnInsideTheRectangle) {
    Canvas canvas(200, 120);
    const HDC dc = canvas.dc();
    const char* text = "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings";
    // 100 pixels wide and taller than the text needs, so only the width forces the breaks.
    RECT r{5, 5, 105, 115};
    const int height = DrawText(dc, text, -1, &r, DT_LEFT | DT_WORDBREAK);
    EXPECT_GE(height, 3 * lineHeight(dc));
    const RECT ink = canvas.inkBox(kWhite);
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 105);
    EXPECT_GE(ink.top, 5);
    // The returned height must cover everything drawn, so a caller can place the next item below
    // it.
    EXPECT_LE(ink.bottom, 5 + height);
    // Ink taller than two lines shows that the text was really drawn on at least three, not just
    // measured so.
    EXPECT_GT(ink.bottom - ink.top, 2 * lineHeight(dc));
}

TEST_F(TextDrawing, AlignsEachLine) {
    struct Case {
        UINT format;
        const char* what;
    };
    const Case cases[] = {{DT_LEFT, "left"}, {DT_CENTER, "centre"}, {DT_RIGHT, "right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(200, 30);
        RECT r{10, 5, 190, 25};
        DrawText(canvas.dc(), "Mitte", -1, &r, c.format | DT_SINGLELINE);
        const RECT ink = canvas.inkBox(kWhite);
        const int w = extent(canvas.dc(), "Mitte");
        // Glyphs may have blank columns at their sides, so the ink need not touch the edge of the
        // text exactly.
        const int slack = 3;
        switch (c.format) {
        case DT_LEFT: EXPECT_NEAR(ink.left, 10, slack); break;
        case DT_RIGHT: EXPECT_NEAR(ink.right, 190, slack); break;
        // Centring is checked by comparing the two margins. Each can be off by the slack, hence
        // twice the amount.
        default: EXPECT_NEAR(ink.left - 10, 190 - ink.right, 2 * slack); break;
        }
        EXPECT_LE(ink.right - ink.left, w);
    }
}

TEST_F(TextDrawing, CentresVerticallyOnASingleLine) {
    Canvas top(60, 60), middle(60, 60), bottom(60, 60);
    RECT r{0, 0, 60, 60};
    const int h = lineHeight(top.dc());
    DrawText(top.dc(), "X", -1, &r, DT_SINGLELINE);
    const int centred = DrawText(middle.dc(), "X", -1, &r, DT_SINGLELINE | DT_VCENTER);
    const int low = DrawText(bottom.dc(), "X", -1, &r, DT_SINGLELINE | DT_BOTTOM);
    // The top-aligned X is the reference: its blank rows above the glyph are the same in all
    // three, so the difference is the pure shift.
    EXPECT_EQ(middle.inkBox(kWhite).top - top.inkBox(kWhite).top, (60 - h) / 2);
    EXPECT_EQ(bottom.inkBox(kWhite).top - top.inkBox(kWhite).top, 60 - h);
    // The return value runs from the top of the rectangle to the bottom of the text, not just over
    // the text height. With h = 16 that is 22 + 16 = 38.
    EXPECT_EQ(centred, (60 - h) / 2 + h);
    EXPECT_EQ(low, 60);
}

TEST_F(TextDrawing, ExpandsTabsOnlyWhenAsked) {
    Canvas canvas(10, 10);
    const HDC dc = canvas.dc();
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    const RECT expanded = calc(dc, "a\tb", DT_SINGLELINE | DT_EXPANDTABS);
    // Tab stops stand every 8 average widths. "a" ends before the first, so "b" starts exactly
    // there.
    EXPECT_EQ(expanded.right - expanded.left, 8 * tm.tmAveCharWidth + extent(dc, "b"));
    const RECT raw = calc(dc, "a\tb", DT_SINGLELINE);
    // Without the flag the tab is measured like any other character.
    EXPECT_EQ(raw.right - raw.left, extent(dc, "a\tb"));
}

TEST_F(TextDrawing, ClipsToTheRectangleUnlessToldNotTo) {
    Canvas clipped(100, 40), free(100, 40);
    // Only 20 pixels wide, so eight letters run past the right edge at 30.
    RECT r{10, 10, 30, 30};
    DrawText(clipped.dc(), "WWWWWWWW", -1, &r, DT_SINGLELINE);
    DrawText(free.dc(), "WWWWWWWW", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(clipped.countNot(kWhite), 0);
    EXPECT_EQ(clipped.countNot(kWhite, {30, 0, 100, 40}), 0);
    EXPECT_GT(free.countNot(kWhite, {30, 0, 100, 40}), 0);
    // The DC's own clipping is back afterwards.
    RECT later{50, 10, 100, 30};
    // The area right of 30 was just found empty, so ink from column 50 on must come from this
    // call; a clip left over from the first would suppress it.
    DrawText(clipped.dc(), "W", -1, &later, DT_SINGLELINE);
    EXPECT_GT(clipped.countNot(kWhite, {50, 0, 100, 40}), 0);
}

TEST_F(TextDrawing, CountsAndBadArguments) {
    Canvas canvas(10, 10);
    const HDC dc = canvas.dc();
    RECT r{0, 0, 500, 0};
    EXPECT_EQ(DrawText(dc, nullptr, -1, &r, DT_CALCRECT), 0);
    EXPECT_EQ(DrawText(dc, "abc", -1, nullptr, 0), 0);
    // A count reads no further than asked, and no further than the NUL.
    DrawText(dc, "abcdef", 3, &r, DT_CALCRECT | DT_SINGLELINE);
    // r starts at 0, so its right edge is the measured width.
    EXPECT_EQ(r.right, extent(dc, "abc"));
    // DT_CALCRECT has rewritten r, so it is set up again for the next measurement.
    r = RECT{0, 0, 500, 0};
    const char buffer[8] = {'a', 'b', '\0', 'x', 'x', 'x', 'x', 'x'};
    // The count of 8 reaches past the NUL at index 2, and measuring must stop there.
    DrawText(dc, buffer, 8, &r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r.right, extent(dc, "ab"));
    // Colours of the DC are used as they stand: text colour and opaque background.
    SetTextColor(dc, RGB(0, 0, 255));
    SetBkColor(dc, RGB(0, 255, 0));
    RECT box{0, 0, 10, 10};
    DrawText(dc, "M", -1, &box, DT_SINGLELINE);
    // The corner was white before, so green shows that the text's background was painted in the
    // DC's background colour.
    EXPECT_EQ(canvas.at(0, 0), RGB(0, 255, 0));
}

} // namespace
} // namespace drawing_test
