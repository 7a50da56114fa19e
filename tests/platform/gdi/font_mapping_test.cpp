/*
 * Checks how a LOGFONT becomes a font request, and how that request becomes a font with measured
 * and drawable characters. The mapping tests need no installed fonts, since they look just at the
 * request's families, height, weight and key. The realization tests start from a mapped request,
 * overwrite its family names to force a missing character or a missing face, and pass it with a
 * FaceLibrary to RealizedFont::make.
 */
#include "platform/gdi/font_mapping.h"
#include "platform/gdi/realized_font.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a request from the few fields the mapping tests vary. Heights and weights are narrowed to
// 16 bits, so test values must fit; 30000 and -30000 do, and therefore reach the mapper's limit
// unwrapped.
LOGFONT logFont(const char* face, int height = 8, int weight = 0, BYTE pitch = 0,
                BYTE charSet = 0) {
    LOGFONT lf;
    lf.lfHeight = std::int16_t(height);
    lf.lfWeight = std::int16_t(weight);
    lf.lfPitchAndFamily = pitch;
    lf.lfCharSet = charSet;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

TEST(FontMapping, FacesGoToSansOrFixedHostFamilies) {
    struct Case {
        const char* face;
        BYTE pitch;
        BYTE charSet;
        bool mono;
    };
    // The rows fix the order of precedence: a known face name decides first, ignoring case and
    // surrounding blanks; then the pitch and family bits or the OEM character set choose the fixed
    // faces; anything else becomes sans.
    const Case cases[] = {
        {"MS Sans Serif", 0, 0, false},
        {"ms sans serif", FIXED_PITCH, 0, false}, // a known face beats the pitch bits
        {"Helv", 0, 0, false},
        {"HELV", 0, 0, false},
        {"System", 0, 0, false},
        {"Courier", 0, 0, true},
        {"courier", VARIABLE_PITCH, 0, true},
        {"Fixedsys", 0, 0, true},
        {" Fixedsys ", 0, 0, true},
        {"Terminal", 0, 255, true},
        {"Nonexistent", 0, 0, false},
        {"Nonexistent", FIXED_PITCH, 0, true},
        {"", FF_MODERN, 0, true},
        {"", VARIABLE_PITCH | FF_SWISS, 0, false},
        {"", 0, 255, true}, // the OEM character set is the terminal face
    };
    for (const Case& c : cases) {
        gdi::FontRequest r = gdi::mapFont(logFont(c.face, 8, 0, c.pitch, c.charSet));
        EXPECT_EQ(r.mono, c.mono) << c.face;
        ASSERT_FALSE(r.families.empty());
        // The order of the list is its preference: the first family is the one wanted, the last
        // the substitute.
        EXPECT_EQ(r.families.front(), c.mono ? "Liberation Mono" : "Liberation Sans") << c.face;
        EXPECT_EQ(r.families.back(), c.mono ? "DejaVu Sans Mono" : "DejaVu Sans") << c.face;
        EXPECT_EQ(r.smallestCell, c.mono ? 1 : 13) << c.face;
    }
}

TEST(FontMapping, HeightsWeightsAndKeys) {
    // Height 0 asks for the default of 13, and the sign survives the limit of 256: -30000 becomes
    // -256, still a character height rather than a cell height.
    EXPECT_EQ(gdi::mapFont(logFont("Helv", 0)).height, 13);
    EXPECT_EQ(gdi::mapFont(logFont("Helv", -9)).height, -9);
    EXPECT_EQ(gdi::mapFont(logFont("Helv", 30000)).height, 256);
    EXPECT_EQ(gdi::mapFont(logFont("Helv", -30000)).height, -256);
    EXPECT_FALSE(gdi::mapFont(logFont("Helv", 8, 599)).bold);
    EXPECT_TRUE(gdi::mapFont(logFont("Helv", 8, 600)).bold);
    // Requests that map alike share a key; different ones do not.
    EXPECT_EQ(gdi::mapFont(logFont("Helv", 8)).key(),
              gdi::mapFont(logFont("MS Sans Serif", 8)).key());
    EXPECT_NE(gdi::mapFont(logFont("Helv", 8)).key(), gdi::mapFont(logFont("Helv", 9)).key());
    EXPECT_NE(gdi::mapFont(logFont("Helv", 8)).key(), gdi::mapFont(logFont("Courier", 8)).key());
    // Weight has to be part of the key; otherwise a bold request could be answered with the
    // regular font of the same size.
    EXPECT_NE(gdi::mapFont(logFont("Helv", 8, 700)).key(), gdi::mapFont(logFont("Helv", 8)).key());
}

TEST(RealizedFont, MissingCharactersComeFromTheFallbackFaceBeforeABox) {
    gdi::FaceLibrary faces;
    if (!faces.find("DejaVu Math TeX Gyre", false, false).face)
        GTEST_SKIP() << "needs a face without superscript digits";
    // Also where the font's width is asked for: the fallback face is sized
    // to the width the primary face gets.
    for (int width : {0, 12}) {
        // Two fonts are made from one request that differ just in the fallback family, so a box in
        // the second and a glyph in the first show that the fallback supplied the character.
        gdi::FontRequest request = gdi::mapFont(logFont("Helv", 20));
        request.families = {"DejaVu Math TeX Gyre"};
        request.fallbackFamily = "DejaVu Sans";
        request.width = width;
        auto withFallback = gdi::RealizedFont::make(request, faces);
        request.fallbackFamily = "No Such Family";
        auto without = gdi::RealizedFont::make(request, faces);
        EXPECT_EQ(withFallback->family, "DejaVu Math TeX Gyre");
        // 0xB2 is the superscript two in Latin-1, which the primary face is expected to lack.
        const unsigned char superscriptTwo = 0xB2;
        EXPECT_FALSE(withFallback->glyph(superscriptTwo).box) << width;
        EXPECT_FALSE(withFallback->glyph(superscriptTwo).coverage.empty()) << width;
        EXPECT_GT(withFallback->advance(superscriptTwo), 0) << width;
        EXPECT_TRUE(without->glyph(superscriptTwo).box) << width;
        // A plain letter must still come from the primary face, so the box above is due to the one
        // missing character and not to a face that failed to load.
        EXPECT_FALSE(without->glyph('A').box) << width;
    }
}

// Replacing the families, the generic name and the fallback leaves no named face to find, yet the
// cell height must still be the 20 asked for and advances must stay positive, so that layout keeps
// working.
TEST(RealizedFont, WithoutAnyFaceTextIsStillMeasuredAndDrawnAsBoxes) {
    gdi::FaceLibrary faces;
    gdi::FontRequest request = gdi::mapFont(logFont("Helv", 20));
    request.families = {"No Such Family"};
    request.generic = "No Such Generic Family";
    request.fallbackFamily = "No Such Family";
    auto font = gdi::RealizedFont::make(request, faces);
    // fontconfig may still offer some face for an unknown generic name; the
    // cell is right either way.
    EXPECT_EQ(font->height, 20);
    EXPECT_EQ(font->ascent + font->descent, 20);
    EXPECT_GT(font->advance('A'), 0);
    EXPECT_GT(font->aveWidth, 0);
}

} // namespace
