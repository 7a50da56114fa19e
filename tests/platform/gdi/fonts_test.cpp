/*
 * Exercises fonts through the public GDI calls: a font is created, selected into a memory DC and
 * then judged by its text metrics, character widths, extents and face name. The fixture supplies a
 * fresh DC for each test, which starts with the system font. Many checks compare two calls with
 * each other, such as an extent with the sum of the character widths, so they hold whichever host
 * font is installed. Loops select the system font again before they delete their own font, because
 * GDI fonts must not be deleted while a DC uses them.
 */
#include "gdi_test_support.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using gditest::GdiTest;

// A failed call is recorded as a test failure but does not stop the test, since ASSERT cannot be
// used in a function that returns a value.
TEXTMETRIC metricsOf(HDC dc) {
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    return tm;
}

// Width, italic and character set stay 0 here, so the face, the height, the weight and the pitch
// bits alone decide the mapping.
HFONT makeFont(int height, const char* face, int weight = FW_NORMAL, BYTE pitch = 0) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, pitch, face);
}

class Fonts : public GdiTest {
  protected:
    // The base class resets the GDI state first; a DC created before that would belong to the
    // state being discarded. TearDown runs in the reverse order for the same reason.
    void SetUp() override {
        GdiTest::SetUp();
        dc = CreateCompatibleDC(0);
        ASSERT_NE(dc, 0);
    }
    void TearDown() override {
        DeleteDC(dc);
        GdiTest::TearDown();
    }
    HDC dc = 0;
};

TEST_F(Fonts, SystemFontHasA16PixelCellAndIsTheDefault) {
    // A fresh memory DC (with no bitmap of its own) measures in the system font.
    DWORD extent = GetTextExtent(dc, "B[\xDCWQ", 5);
    // GetTextExtent packs two 16-bit values: the height in the high word and the width in the low
    // word.
    EXPECT_EQ(HIWORD(extent), 16);
    EXPECT_GT(LOWORD(extent), 5 * 5);
    TEXTMETRIC tm = metricsOf(dc);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // SelectObject returns the object it replaces, so getting the system font back shows that it
    // was selected from the start.
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
}

TEST_F(Fonts, CellHeightsFollowTheOldMapper) {
    struct Case {
        int height;
        const char* face;
        int weight;
        int cell;
    };
    // Positive heights are cell heights. The sans faces are held between 13 and 256, so 8 gives 13
    // and 9999 gives 256, while Courier at 8 stays 8.
    const Case cases[] = {
        {8, "MS Sans Serif", FW_NORMAL, 13}, // the smallest sans cell
        {8, "ms sans serif", FW_NORMAL, 13}, // face names ignore case
        {0, "MS Sans Serif", FW_NORMAL, 13}, // the default size
        {13, "Helv", FW_NORMAL, 13},
        {16, "System", FW_BOLD, 16},
        {20, "MS Sans Serif", FW_NORMAL, 20},
        {17, "Unknown Face", FW_NORMAL, 17},
        {25, "Courier", FW_NORMAL, 25},
        {8, "Courier", FW_NORMAL, 8}, // no smallest cell for the fixed faces
        {9999, "MS Sans Serif", FW_NORMAL, 256},
    };
    for (const Case& c : cases) {
        HFONT f = makeFont(c.height, c.face, c.weight);
        ASSERT_NE(f, 0);
        SelectObject(dc, f);
        TEXTMETRIC tm = metricsOf(dc);
        EXPECT_EQ(tm.tmHeight, c.cell) << c.face << " " << c.height;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.face << " " << c.height;
        EXPECT_GE(tm.tmInternalLeading, 0);
        // The leading may take up to a third of the cell in whole pixels: for a height of 13 the
        // limit is 13 / 3 + 1 = 5, so at most 4.
        EXPECT_LT(tm.tmInternalLeading, tm.tmHeight / 3 + 1);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmOverhang, 0);
        EXPECT_EQ(HIWORD(GetTextExtent(dc, "x", 1)), c.cell);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

// A negative height leaves out the internal leading: -20 must give a cell of 20 plus the leading,
// so subtracting the leading from tmHeight gives 20 again.
TEST_F(Fonts, NegativeHeightIsTheCharacterHeight) {
    for (int charHeight : {12, 20, 40}) {
        HFONT f = makeFont(-charHeight, "MS Sans Serif");
        SelectObject(dc, f);
        TEXTMETRIC tm = metricsOf(dc);
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, charHeight);
        EXPECT_GT(tm.tmInternalLeading, 0);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
    // A character height whose cell would be below 13 still gets the smallest cell.
    HFONT small = makeFont(-6, "MS Sans Serif");
    SelectObject(dc, small);
    EXPECT_EQ(metricsOf(dc).tmHeight, 13);
}

TEST_F(Fonts, AverageWidthIsTheRoundedAverageOfTheLetters) {
    for (int height : {8, 16, 24}) {
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            HFONT f = makeFont(height, "MS Sans Serif", weight);
            SelectObject(dc, f);
            int widths[256];
            ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
            int sum = 0;
            for (int c = 'a'; c <= 'z'; ++c)
                sum += widths[c] + widths[c - 'a' + 'A'];
            TEXTMETRIC tm = metricsOf(dc);
            // The average covers the 52 upper and lower case letters and halves round up: a sum of
            // 338 is 6.5 and gives 7. Dividing by 52.0 keeps the fraction that integer division
            // would drop.
            EXPECT_EQ(tm.tmAveCharWidth, int(std::lround(sum / 52.0))) << height << "/" << weight;
            int widest = 0;
            // The search starts at the blank, so the control characters do not count towards the
            // widest advance.
            for (int c = 0x20; c <= 0xFF; ++c)
                widest = std::max(widest, widths[c]);
            EXPECT_EQ(tm.tmMaxCharWidth, widest);
            // The extent is the sum of the advances.
            const char* text = "Abc \xC4\xD6\xDC\xDF";
            // The accented characters are negative where char is signed, so they are converted to
            // unsigned char before they index the widths.
            int expected = 0;
            for (const char* p = text; *p; ++p)
                expected += widths[static_cast<unsigned char>(*p)];
            EXPECT_EQ(LOWORD(GetTextExtent(dc, text, int(std::strlen(text)))), expected);
            SelectObject(dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(f);
        }
    }
}

TEST_F(Fonts, SansAndFixedFacesAreMappedApart) {
    HFONT sans = makeFont(8, "MS Sans Serif");
    HFONT courier = makeFont(13, "Courier");
    // An empty face name leaves the pitch bits to decide, and the face chosen must be the same one
    // that "Courier" gets.
    HFONT fixedByPitch = makeFont(13, "", FW_NORMAL, FIXED_PITCH);
    SelectObject(dc, courier);
    int widths[256];
    ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
    EXPECT_EQ(widths['i'], widths['W']);
    // The lowest bit reads the opposite way to its Windows name, TMPF_FIXED_PITCH: it is set for a
    // variable pitch and clear for a fixed one.
    EXPECT_EQ(metricsOf(dc).tmPitchAndFamily & 0x01, 0); // fixed pitch
    char face[LF_FACESIZE];
    EXPECT_GT(GetTextFace(dc, sizeof face, face), 0);
    std::string fixedFace = face;

    SelectObject(dc, fixedByPitch);
    GetTextFace(dc, sizeof face, face);
    EXPECT_EQ(fixedFace, face);

    SelectObject(dc, sans);
    ASSERT_TRUE(GetCharWidth(dc, 0, 255, widths));
    EXPECT_LT(widths['i'], widths['W']);
    EXPECT_EQ(metricsOf(dc).tmPitchAndFamily & 0x01, 1); // variable pitch
    GetTextFace(dc, sizeof face, face);
    EXPECT_NE(fixedFace, face);
    // A short buffer gets a cut, terminated name.
    char tiny[4];
    // Four bytes hold three characters and the terminator, and the returned count leaves the
    // terminator out.
    EXPECT_EQ(GetTextFace(dc, sizeof tiny, tiny), 3);
    EXPECT_EQ(std::strlen(tiny), 3u);
}

TEST_F(Fonts, WeightFromSixHundredIsBold) {
    HFONT light = makeFont(16, "MS Sans Serif", 599);
    HFONT bold = makeFont(16, "MS Sans Serif", 600);
    SelectObject(dc, light);
    TEXTMETRIC tl = metricsOf(dc);
    int wl = LOWORD(GetTextExtent(dc, "Hamburgefonts", 13));
    SelectObject(dc, bold);
    TEXTMETRIC tb = metricsOf(dc);
    int wb = LOWORD(GetTextExtent(dc, "Hamburgefonts", 13));
    // The metrics report the weight of the face in use, not the number requested: 599 comes back
    // as FW_NORMAL and 600 as FW_BOLD.
    EXPECT_EQ(tl.tmWeight, FW_NORMAL);
    EXPECT_EQ(tb.tmWeight, FW_BOLD);
    EXPECT_GT(wb, wl);
}

// The requested width is an average character width. It stretches the face across without changing
// the 16 pixel cell, and whole-pixel advances are why the average may miss by one.
TEST_F(Fonts, AWidthRequestScalesTheFaceAcross) {
    for (int width : {4, 10, 20}) {
        HFONT f = CreateFont(16, width, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
        SelectObject(dc, f);
        TEXTMETRIC tm = metricsOf(dc);
        EXPECT_NEAR(tm.tmAveCharWidth, width, 1) << width;
        EXPECT_EQ(tm.tmHeight, 16);
        EXPECT_EQ(tm.tmItalic, 1);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

TEST_F(Fonts, BadArgumentsAreRefused) {
    EXPECT_EQ(GetTextExtent(0, "abc", 3), 0u);
    // Null text or a negative count measures as an empty string: the width is 0, but the cell
    // height is still reported. Without a DC, as above, both halves are 0.
    EXPECT_EQ(HIWORD(GetTextExtent(dc, nullptr, 3)), 16);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, nullptr, 3)), 0);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "abc", -1)), 0);
    EXPECT_FALSE(GetTextMetrics(dc, nullptr));
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
    int w[2];
    // Characters run from 0 to 255, so a range ending at 256 is refused as a whole, as is one
    // whose first character lies after its last.
    EXPECT_FALSE(GetCharWidth(dc, 255, 256, w));
    EXPECT_FALSE(GetCharWidth(dc, 5, 4, w));
    // A face name without a terminator is cut, not overrun.
    LOGFONT lf;
    std::memset(lf.lfFaceName, 'A', sizeof lf.lfFaceName);
    HFONT f = CreateFontIndirect(&lf);
    ASSERT_NE(f, 0);
    SelectObject(dc, f);
    EXPECT_EQ(metricsOf(dc).tmHeight, 13);
    // A width beyond 16 bits is cut to the largest value.
    std::string longText(40000, 'W');
    // At two pixels or more per character, 40000 characters exceed the 65535 that a 16-bit half
    // can hold. The packed result stops at that value instead of wrapping to a small width, while
    // GetTextExtentPoint reports the full width through SIZE.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, longText.data(), int(longText.size()))), 0xFFFF);
    SIZE size;
    EXPECT_TRUE(GetTextExtentPoint(dc, longText.data(), int(longText.size()), &size));
    EXPECT_GT(size.cx, 0xFFFF);
}

} // namespace
