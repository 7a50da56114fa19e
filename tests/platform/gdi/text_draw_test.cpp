/*
 * Checks text output by drawing into in-memory canvases and examining the pixels that changed. A
 * typical test selects a font, measures the text or reads the font's metrics, draws, and compares
 * the inked rectangle or single pixels with those measures. Smoothing depends on an environment
 * variable, so tests that care about it hold a RenderingMode object while they create fonts and
 * draw. Colours are given as COLORREF but read back as 0xRRGGBB.
 */
#include "fixture/fixture.h"
#include "gdi_test_support.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace {

using gditest::Canvas;
using gditest::GdiTest;
using gditest::isEmptyRect;

using TextDraw = GdiTest;

// Height, weight and underline are what these tests vary; the zeros leave the other attributes at
// their defaults.
HFONT sansFont(int height, int weight = FW_NORMAL, BYTE underline = 0) {
    return CreateFont(height, 0, 0, 0, weight, 0, underline, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
}

// Selects a font of `face` into `dc`; a null face leaves the system font.
void selectFace(HDC dc, const char* face, int height, int weight) {
    if (face) SelectObject(dc, CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face));
}

// Text drawn with QOR_SMOOTH_TEXT set so (or unset), the fonts realised afresh for it.
class RenderingMode {
  public:
    // The variable must be set before the reset, so that fonts realised from here on see the new
    // value. An empty optional removes the variable.
    explicit RenderingMode(std::optional<std::string> smoothText) {
        env_.emplace("QOR_SMOOTH_TEXT", std::move(smoothText));
        gdi::resetGdi();
    }
    // False unsets the variable instead of setting it to "0"; the explicit off values are tried in
    // a test of their own.
    explicit RenderingMode(bool smooth)
        : RenderingMode(smooth ? std::optional<std::string>("1") : std::nullopt) {}
    // Same order as in the constructor: the old value comes back first, then the fonts realised
    // under this mode are dropped, so that the next test does not inherit them.
    ~RenderingMode() {
        env_.reset();
        gdi::resetGdi();
    }

  private:
    // Optional so that the destructor can end it before resetGdi(); a plain member would be
    // destroyed only after the destructor's body, too late for the reset.
    std::optional<fixture::ScopedEnv> env_;
};

TEST_F(TextDraw, InkLiesWithinTheMeasuredCell) {
    struct Case {
        const char* face; // null: the system font
        int height;
        int weight;
        const char* text;
    };
    // The strings mix accented capitals, which reach high in the cell (\xDC, \xC4, \xC5, \xC9),
    // with descenders, the bar and the underscore, which reach low.
    const Case cases[] = {
        {nullptr, 0, 0, "B[\xDCWQ"},
        {"MS Sans Serif", 8, FW_NORMAL, "B[\xDCWQ"},
        {"MS Sans Serif", 8, FW_NORMAL, "\xC4g|jpq_\xC5"},
        {"MS Sans Serif", 30, FW_BOLD, "fjW\xDC"},
        {"Courier", 15, FW_NORMAL, "gM_\xC9"},
    };
    for (bool smooth : {false, true}) {
        RenderingMode mode(smooth);
        for (const Case& c : cases) {
            Canvas canvas(300, 80);
            selectFace(canvas.dc, c.face, c.height, c.weight);
            SetBkMode(canvas.dc, TRANSPARENT);
            int n = int(std::strlen(c.text));
            DWORD extent = GetTextExtent(canvas.dc, c.text, n);
            TEXTMETRIC tm;
            GetTextMetrics(canvas.dc, &tm);
            const int x = 20, y = 20;
            ASSERT_TRUE(TextOut(canvas.dc, x, y, c.text, n));
            RECT ink = canvas.inked();
            ASSERT_FALSE(isEmptyRect(ink)) << c.text;
            // Right and bottom of the ink are exclusive, so they may equal the cell's edge: with
            // tmHeight 16 the ink may cover rows 20 to 35, and bottom may be 36.
            EXPECT_GE(ink.top, y) << c.text << smooth;
            EXPECT_LE(ink.bottom, y + tm.tmHeight) << c.text << smooth;
            EXPECT_GE(ink.left, x) << c.text << smooth;
            EXPECT_LE(ink.right, x + LOWORD(extent)) << c.text << smooth;
            // The ink fills its cell: capitals reach up to the leading, and
            // nothing is lost at the far end of the text.
            EXPECT_LE(ink.top, y + tm.tmInternalLeading + 2) << c.text << smooth;
            EXPECT_GE(ink.bottom, y + tm.tmAscent - 1) << c.text << smooth;
            EXPECT_GE(ink.right, x + LOWORD(extent) - tm.tmMaxCharWidth) << c.text << smooth;
        }
    }
}

TEST_F(TextDraw, TheUnderscoreStaysVisibleInTheSmallCells) {
    // The null handle stands for the system font, which a new canvas has without any selection.
    for (HFONT font : {sansFont(8), sansFont(8, FW_BOLD), HFONT(0)}) {
        Canvas canvas(30, 30);
        if (font) SelectObject(canvas.dc, font);
        TEXTMETRIC tm;
        GetTextMetrics(canvas.dc, &tm);
        TextOut(canvas.dc, 2, 2, "_", 1);
        RECT ink = canvas.inked(0xFFFFFF);
        EXPECT_GT(canvas.countDifferent(), 3);
        // The cell starts at row 2, so 2 + tmAscent is the first row under the baseline.
        EXPECT_GE(ink.top, 2 + tm.tmAscent);    // below the baseline ...
        EXPECT_LE(ink.bottom, 2 + tm.tmHeight); // ... and inside the cell
    }
}

TEST_F(TextDraw, DescendersGoBelowTheBaseline) {
    Canvas canvas(100, 40);
    SelectObject(canvas.dc, sansFont(20));
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc, &tm);
    TextOut(canvas.dc, 0, 0, "gjpq", 4);
    RECT ink = canvas.inked();
    EXPECT_GT(ink.bottom, tm.tmAscent);
    // The counterpart: letters without descenders must stop at the baseline, give or take one row.
    // Without it, a font whose whole text sat too low would pass.
    Canvas flat(100, 40);
    SelectObject(flat.dc, sansFont(20));
    TextOut(flat.dc, 0, 0, "xnm", 3);
    EXPECT_LE(flat.inked().bottom, tm.tmAscent + 1);
}

// Pixels of one character drawn alone.
std::vector<std::uint32_t> drawChar(unsigned char c) {
    Canvas canvas(40, 30);
    SelectObject(canvas.dc, sansFont(20));
    // No terminating NUL is needed, because TextOut is given the length 1.
    char s[1] = {char(c)};
    TextOut(canvas.dc, 5, 5, s, 1);
    return canvas.surface.pixels;
}

TEST_F(TextDraw, AnsiBytesAreDrawnThroughTheirUnicodeGlyphs) {
    // Must have the size of the canvas in drawChar(), or the comparisons with it would differ
    // whatever was drawn.
    std::vector<std::uint32_t> blank(40 * 30, 0xFFFFFF);
    std::vector<std::uint32_t> box = drawChar(0x81); // undefined in the code page
    EXPECT_NE(box, blank);
    std::vector<std::vector<std::uint32_t>> seen;
    // In code page 1252 the first five are the euro sign, a and U with umlaut, sharp s and the
    // division sign. Comparing each with those before it catches two bytes that share a glyph.
    for (int c : {0x80, 0xE4, 0xDC, 0xDF, 0xF7, int('a'), int('U')}) {
        std::vector<std::uint32_t> p = drawChar(static_cast<unsigned char>(c));
        EXPECT_NE(p, blank) << int(c);
        EXPECT_NE(p, box) << int(c);
        for (const auto& other : seen)
            EXPECT_NE(p, other) << int(c);
        seen.push_back(p);
    }
    // A control character is drawn as the box too.
    EXPECT_EQ(drawChar(0x01), box);
}

TEST_F(TextDraw, OpaqueModeFillsTheCellTransparentModeDoesNot) {
    const COLORREF red = RGB(255, 0, 0);
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(200, 50);
        SetBkColor(canvas.dc, red);
        SetTextColor(canvas.dc, RGB(0, 0, 255));
        SetBkMode(canvas.dc, mode);
        DWORD extent = GetTextExtent(canvas.dc, "Hallo", 5);
        TextOut(canvas.dc, 10, 10, "Hallo", 5);
        int w = LOWORD(extent), h = HIWORD(extent);
        // The background RGB(255, 0, 0) reads back as 0xFF0000; in transparent mode the canvas
        // stays white there.
        std::uint32_t corner = mode == OPAQUE ? 0xFF0000 : 0xFFFFFF;
        // The first and last pixel of the cell, which the letters leave free, are checked against
        // their neighbours just outside: the fill must be neither a pixel short nor a pixel over.
        EXPECT_EQ(canvas.px(10, 10), corner);
        EXPECT_EQ(canvas.px(10 + w - 1, 10 + h - 1), corner);
        EXPECT_EQ(canvas.px(9, 10), 0xFFFFFFu);
        EXPECT_EQ(canvas.px(10 + w, 10), 0xFFFFFFu);
        EXPECT_EQ(canvas.px(10, 10 + h), 0xFFFFFFu);
        if (mode == OPAQUE) {
            EXPECT_EQ(canvas.inked(), (RECT{10, 10, 10 + w, 10 + h}));
        }
    }
}

TEST_F(TextDraw, WithoutSmoothingTextIsDrawnInTheTextColourAlone) {
    struct Case {
        const char* what;
        const char* face; // null: the system font
        int height;
        int weight;
    };
    const Case cases[] = {
        {"system font", nullptr, 0, 0},
        {"sans 8", "MS Sans Serif", 8, FW_NORMAL},
        {"sans 8 bold", "MS Sans Serif", 8, FW_BOLD},
        {"sans 24 bold", "MS Sans Serif", 24, FW_BOLD},
        {"courier 15", "Courier", 15, FW_NORMAL},
    };
    const char* text = "Illinois W\xe4rme \xdf\xc4\xd6 0123 {}";
    // Unset, "0" and "yes" must all leave smoothing off; a value that is merely present does not
    // turn it on.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("0"),
          std::optional<std::string>("yes")}) {
        RenderingMode mode(value);
        for (const Case& c : cases) {
            Canvas canvas(400, 50);
            selectFace(canvas.dc, c.face, c.height, c.weight);
            SetBkMode(canvas.dc, TRANSPARENT);
            SetTextColor(canvas.dc, RGB(0, 0, 128));
            TextOut(canvas.dc, 3, 3, text, int(std::strlen(text)));
            // Collecting the colours in a set makes one comparison do two jobs: a blended edge
            // pixel would add a third colour, and missing text would leave white alone.
            std::set<std::uint32_t> colours(canvas.surface.pixels.begin(),
                                            canvas.surface.pixels.end());
            EXPECT_EQ(colours, (std::set<std::uint32_t>{0xFFFFFF, 0x000080}))
                << c.what << " QOR_SMOOTH_TEXT=" << value.value_or("(unset)");
        }
    }
}

TEST_F(TextDraw, MeasuresAreTheSameWithAndWithoutSmoothing) {
    // Both modes hint the outlines to whole pixels, so a layout made in one
    // fits in the other.
    auto advances = [](bool smooth) {
        // Lives until the lambda returns, so each call measures with fonts realised under its own
        // mode.
        RenderingMode mode(smooth);
        std::vector<int> all;
        HDC dc = CreateCompatibleDC(0);
        // The null entry has to come first: it selects nothing and so measures the system font
        // only while no other font has been selected into this DC.
        for (HFONT font : {HFONT(0), sansFont(8), sansFont(8, FW_BOLD), sansFont(20)}) {
            if (font) SelectObject(dc, font);
            int widths[256];
            EXPECT_TRUE(GetCharWidth(dc, 0, 255, widths));
            // Each font adds 256 widths and three metrics, so the vectors compared hold 4 * 259 =
            // 1036 values.
            all.insert(all.end(), widths, widths + 256);
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            all.insert(all.end(), {tm.tmHeight, tm.tmAscent, tm.tmAveCharWidth});
        }
        DeleteDC(dc);
        return all;
    };
    EXPECT_EQ(advances(false), advances(true));
}

TEST_F(TextDraw, GlyphsBlendFromTheBackgroundToTheTextColourWhenSmoothed) {
    RenderingMode smooth(true);
    Canvas canvas(200, 50);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    TextOut(canvas.dc, 0, 0, "Illinois", 8);
    bool full = false, partial = false;
    for (std::uint32_t p : canvas.surface.pixels) {
        if (p == 0xFFFFFF) continue;
        // From white to pure red only green and blue fall, and both by the same amount: a pixel
        // about half covered is near 0xFF8080.
        EXPECT_EQ(p >> 16, 0xFFu); // red stays full
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
        full |= p == 0xFF0000;
        partial |= p != 0xFF0000;
    }
    EXPECT_TRUE(full);    // crisp stems
    EXPECT_TRUE(partial); // antialiased edges
}

TEST_F(TextDraw, ExtTextOutOpaqueRectangleAndClipping) {
    Canvas canvas(200, 50);
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    // Ten Ws starting at x = 10 are far wider than the 30 pixels left before the right edge at 40,
    // so the clip has something to cut.
    RECT r{5, 5, 40, 30};
    ASSERT_TRUE(
        ExtTextOut(canvas.dc, 10, 8, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr));
    EXPECT_EQ(canvas.inked(), r); // text cut at the rectangle
    EXPECT_EQ(canvas.px(5, 5), 0x00FF00u);
    // ETO_OPAQUE with no text just fills.
    Canvas fill(50, 50);
    SetBkColor(fill.dc, RGB(0, 0, 255));
    RECT f{1, 2, 3, 4};
    EXPECT_TRUE(ExtTextOut(fill.dc, 0, 0, ETO_OPAQUE, &f, nullptr, 0, nullptr));
    EXPECT_EQ(fill.inked(), f);
    // Right and bottom are exclusive: columns 1 and 2 by rows 2 and 3 make four pixels.
    EXPECT_EQ(fill.countDifferent(), 4);
    // Explicit advances place the characters.
    Canvas spaced(200, 50);
    SetBkMode(spaced.dc, TRANSPARENT);
    // dx[0] is the distance from the first character's origin to the second's; the last entry has
    // no character after it to place.
    int dx[2] = {60, 0};
    ExtTextOut(spaced.dc, 0, 0, 0, nullptr, "II", 2, dx);
    RECT ink = spaced.inked();
    EXPECT_GE(ink.right, 60); // the second I sits 60 pixels on
}

TEST_F(TextDraw, UnderlineRunsUnderTheWholeText) {
    Canvas canvas(200, 50);
    SelectObject(canvas.dc, sansFont(16, FW_NORMAL, 1));
    SetBkMode(canvas.dc, TRANSPARENT);
    TEXTMETRIC tm;
    GetTextMetrics(canvas.dc, &tm);
    EXPECT_EQ(tm.tmUnderlined, 1);
    int w = LOWORD(GetTextExtent(canvas.dc, "a b", 3));
    TextOut(canvas.dc, 0, 0, "a b", 3);
    // The second row below the baseline. It must be black in each column, also under the blank,
    // where no glyph leaves ink.
    int row = tm.tmAscent + 1;
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(canvas.px(x, row), 0u) << x;
}

TEST_F(TextDraw, OriginAndClipOfTheSurfaceApply) {
    gdi::Surface surface;
    surface.resize(100, 60, 0xFFFFFF);
    // The DC's point (0, 0) lies at (30, 20) of the surface, while the clip rectangle is given in
    // surface coordinates.
    HDC dc = gdi::createSurfaceDC(&surface, 30, 20, RECT{30, 20, 60, 60});
    // Black background under the default black text, so the whole cell counts as drawn and its
    // edges can be compared exactly.
    SetBkColor(dc, RGB(0, 0, 0));
    ASSERT_TRUE(TextOut(dc, 0, 0, "WWWWWW", 6));
    // The text is cut on the right at 60 by the clip; below, it ends with the 16 rows of the
    // system font's cell, well before the clip's 60.
    RECT expected{30, 20, 60, 20 + 16};
    // Starts inside out, so the first drawn pixel sets all four sides; if nothing is drawn it
    // stays so and the comparison fails.
    RECT got{100, 60, 0, 0};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            if (surface.at(x, y) != 0xFFFFFF) {
                got.left = std::min(got.left, x);
                got.top = std::min(got.top, y);
                got.right = std::max(got.right, x + 1);
                got.bottom = std::max(got.bottom, y + 1);
            }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(surface.dirty);
    DeleteDC(dc);
}

// A null text, a negative length and a null DC are errors, but a length of 0 or a position far off
// the canvas is a success that draws nothing.
TEST_F(TextDraw, BadCallsAreRefusedWithoutDrawing) {
    Canvas canvas(50, 50);
    EXPECT_FALSE(TextOut(canvas.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOut(canvas.dc, 0, 0, "abc", -2));
    EXPECT_FALSE(TextOut(0, 0, 0, "abc", 3));
    EXPECT_TRUE(TextOut(canvas.dc, 0, 0, "abc", 0));
    // Close to the int limit of 2147483647, so that sums of position, origin and text width are
    // tried near overflow.
    EXPECT_TRUE(TextOut(canvas.dc, 2000000000, -2000000000, "abc", 3));
    EXPECT_TRUE(TextOut(canvas.dc, -2000000000, 0, "abc", 3));
    EXPECT_EQ(canvas.countDifferent(), 0);
}

} // namespace
