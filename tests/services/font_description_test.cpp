// The font description reader, field by field.
#include "services/font_description.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks readFontDescription by turning each text of a table into a LOGFONT and comparing it field
// by field. The rows are initialised by position, so the members here must keep the order of the
// table's columns. Two further tests cover a face name that is too long and malformed input.
struct DescriptionCase {
    const char* text;
    const char* face;
    int height, width, escapement, orientation, weight;
    int italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitch;
};

// clang-format off
const DescriptionCase descriptionCases[] = {
    // text                              face             h    w  e  o  wt   i  u  s  c  op cp q  f
    {"MS Sans Serif, 8,f2",              "MS Sans Serif", 8,   0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 2},
    {"Courier,-12",                      "Courier",       -12, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0},
    {"Courier, +14",                     "Courier",       14,  0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0},
    {"Helv, 10, 7",                      "Helv",          10,  0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Helv,10,400",                      "Helv",          10,  0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Helv,10,12",                       "Helv",          10,  0, 0, 0, 12,  0, 0, 0, 0, 0, 0, 0, 0},
    {"X,1,W5,E6,O7,I1,U1,S1,C2,P258,Q3,F49", "X",         1,   5, 6, 7, 0,   1, 1, 1, 2, 2, 1, 3, 49},
    {"X,1,w5e6o7i1u1s1c2p258q3f49",      "X",             1,   5, 6, 7, 0,   1, 1, 1, 2, 2, 1, 3, 49},
    {"X,2,w-5 f+3",                      "X",             2,  -5, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 3},
    {"Times New Roman",                  "Times New Roman", 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0},
    {" Lead blank ,  ,f2",               " Lead blank ",  0,   0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 2},
    {"Y,8,z9",                           "Y",             8,   0, 0, 0, 900, 0, 0, 0, 0, 0, 0, 0, 0},
    {"",                                 "",              0,   0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0},
};
// clang-format on

TEST(FontDescription, ReadsEveryField) {
    // Some rows show less obvious rules: field letters work in either case and without commas
    // between them, blanks around a face name are kept, a blank height gives 0, and the unknown
    // letter in "z9" is passed over so that the 9 is read as a weight.
    for (const DescriptionCase& c : descriptionCases) {
        SCOPED_TRACE(c.text);
        const LOGFONT lf = readFontDescription(c.text);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWidth, c.width);
        EXPECT_EQ(lf.lfEscapement, c.escapement);
        EXPECT_EQ(lf.lfOrientation, c.orientation);
        // A single digit counts in hundreds, so 7 becomes 700 and 9 becomes 900, while 12 and 400
        // are taken as they are.
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic, c.italic);
        EXPECT_EQ(lf.lfUnderline, c.underline);
        EXPECT_EQ(lf.lfStrikeOut, c.strikeOut);
        EXPECT_EQ(lf.lfCharSet, c.charSet);
        // One P number fills both precisions: 258 is 0x0102, whose low byte 2 is the output
        // precision and whose high byte 1 is the clip precision.
        EXPECT_EQ(lf.lfOutPrecision, c.outPrecision);
        EXPECT_EQ(lf.lfClipPrecision, c.clipPrecision);
        EXPECT_EQ(lf.lfQuality, c.quality);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitch);
    }
}

TEST(FontDescription, FaceNameIsCutAt31Characters) {
    const std::string face(40, 'A');
    const LOGFONT lf = readFontDescription(face + ",8");
    // lfFaceName holds 32 characters with its terminating NUL. The height after the long name is
    // still read, so the cut does not disturb the fields that follow.
    EXPECT_EQ(std::strlen(lf.lfFaceName), 31u);
    EXPECT_EQ(std::string(lf.lfFaceName), face.substr(0, 31));
    EXPECT_EQ(lf.lfHeight, 8);
}

TEST(FontDescription, BadInputGivesAFontWithoutFault) {
    // Huge numbers, stray signs and characters after the NUL.
    const LOGFONT huge = readFontDescription("X,99999999999999999999,w99999999999999,--5,+");
    EXPECT_STREQ(huge.lfFaceName, "X");
    // The lengths are given explicitly since a literal starting with NUL would otherwise become an
    // empty string. The text is seven characters long, and the pitch staying 0 shows that reading
    // ended at the NUL.
    const LOGFONT afterNul = readFontDescription(std::string("Y,8", 3) + std::string("\0,f9", 4));
    EXPECT_EQ(afterNul.lfPitchAndFamily, 0);
    EXPECT_EQ(afterNul.lfHeight, 8);
}

} // namespace
