// Advances are measured one character at a time, when first asked for: the
// widths, the metrics and the painted glyphs must not depend on the order in
// which the characters are asked for, nor on whether the widest advance was
// asked for first.
#include "gdi_test_support.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

using gditest::Canvas;
using gditest::GdiTest;

struct FontCase {
    const char* name;
    int height;
    int width;
    int weight;
    BYTE italic;
    const char* face; // nullptr: the system font
};

// The list font and the system font that every start realizes, and faces
// that take the other paths: the fixed face, a wanted average width (two
// sizes in a row), synthetic italics, a size below the smallest cell.
const FontCase kFonts[] = {
    {"list font", 8, 0, FW_NORMAL, 0, "MS Sans Serif"},
    {"system font", 0, 0, FW_BOLD, 0, nullptr},
    {"fixed", 13, 0, FW_NORMAL, 0, "Courier"},
    {"wanted width", 16, 9, FW_NORMAL, 0, "Helv"},
    {"bold italic", 20, 0, FW_BOLD, 1, "Arial"},
    {"below the smallest cell", -6, 0, FW_NORMAL, 0, "MS Sans Serif"},
};

HFONT makeFont(const FontCase& f) {
    if (!f.face) return HFONT(GetStockObject(SYSTEM_FONT));
    return CreateFont(f.height, f.width, 0, 0, f.weight, f.italic, 0, 0, 0, 0, 0, 0, 0, f.face);
}

struct Measured {
    std::array<int, 256> widths{};
    TEXTMETRIC tm{};
    std::vector<std::uint32_t> pixels; // every character drawn once
};

constexpr int kCanvasW = 256 * 40;
constexpr int kCanvasH = 40;

void paintAll(Canvas& canvas, std::vector<std::uint32_t>& out) {
    for (int c = 0; c < 256; ++c) {
        char ch = char(c);
        TextOut(canvas.dc, c * 40, 2, &ch, 1);
    }
    out = canvas.surface.pixels;
}

// Everything measured at once: the full metrics first, then the widths.
Measured measuredAtOnce(const FontCase& f) {
    gdi::resetGdi();
    Measured m;
    Canvas canvas(kCanvasW, kCanvasH);
    HFONT font = makeFont(f);
    SelectObject(canvas.dc, font);
    EXPECT_TRUE(GetTextMetrics(canvas.dc, &m.tm));
    EXPECT_TRUE(GetCharWidth(canvas.dc, 0, 255, m.widths.data()));
    paintAll(canvas, m.pixels);
    return m;
}

// One character at a time, from the top of the code page down, painted
// before it is measured, and the full metrics asked for last.
Measured measuredOneByOne(const FontCase& f) {
    gdi::resetGdi();
    Measured m;
    Canvas canvas(kCanvasW, kCanvasH);
    HFONT font = makeFont(f);
    SelectObject(canvas.dc, font);
    SIZE cell{};
    EXPECT_TRUE(gdi::textCell(canvas.dc, &cell));
    for (int c = 255; c >= 0; --c) {
        char ch = char(c);
        TextOut(canvas.dc, c * 40, 2, &ch, 1);
        m.widths[std::size_t(c)] = LOWORD(GetTextExtent(canvas.dc, &ch, 1));
    }
    EXPECT_TRUE(GetTextMetrics(canvas.dc, &m.tm));
    EXPECT_EQ(cell.cx, m.tm.tmAveCharWidth) << f.name;
    EXPECT_EQ(cell.cy, m.tm.tmHeight) << f.name;
    m.pixels = canvas.surface.pixels;
    return m;
}

bool sameMetrics(const TEXTMETRIC& a, const TEXTMETRIC& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class LazyWidths : public GdiTest {};

TEST_F(LazyWidths, EveryCharacterMeasuresAndPaintsAsWhenAllAreMeasuredAtOnce) {
    for (const FontCase& f : kFonts) {
        const Measured all = measuredAtOnce(f);
        const Measured lazy = measuredOneByOne(f);
        for (int c = 0; c < 256; ++c)
            EXPECT_EQ(lazy.widths[std::size_t(c)], all.widths[std::size_t(c)])
                << f.name << ": character " << c;
        EXPECT_TRUE(sameMetrics(lazy.tm, all.tm)) << f.name;
        EXPECT_EQ(lazy.tm.tmMaxCharWidth, all.tm.tmMaxCharWidth) << f.name;
        EXPECT_TRUE(lazy.pixels == all.pixels) << f.name;
    }
}

TEST_F(LazyWidths, TheWidestAdvanceIsThatOfTheWidestCharacter) {
    for (const FontCase& f : kFonts) {
        gdi::resetGdi();
        HDC dc = CreateCompatibleDC(0);
        SelectObject(dc, makeFont(f));
        int widest = 0;
        for (int c = 0x20; c < 256; ++c) {
            char ch = char(c);
            widest = std::max(widest, int(LOWORD(GetTextExtent(dc, &ch, 1))));
        }
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmMaxCharWidth, widest) << f.name;
        DeleteDC(dc);
    }
}

} // namespace
