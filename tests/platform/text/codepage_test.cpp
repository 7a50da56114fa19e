/*
 * Pins the conversions between the ANSI and OEM code pages, Unicode and UTF-8, together with case
 * mapping and case-blind comparison. Loops over all 256 byte values show that a mapping loses
 * nothing, and tables of known codes catch one that agrees with its inverse but is wrong. A
 * character missing from the target shows up as a substitute: '_' between ANSI and OEM, '?' from
 * UTF-8 to ANSI unless the caller asks otherwise.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePage, EveryAnsiCodeRoundTripsThroughUnicode) {
    // The round trip holds only if no two bytes share a code point, so codes without a character
    // need a value of their own as well.
    for (int b = 0; b < 256; ++b) {
        char32_t u = text::ansiToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(text::unicodeToAnsi(u), b) << "byte " << b;
    }
}

TEST(CodePage, EveryOemCodeRoundTripsThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        char32_t u = text::oemToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(text::unicodeToOem(u), b) << "byte " << b;
    }
}

TEST(CodePage, KnownCodes) {
    struct Case {
        unsigned char ansi;
        char32_t unicode;
    } cases[] = {{0x80, U'\u20AC'}, {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F},
                 {0x90, 0x90},      {0x9D, 0x9D}, {0xE4, U'ä'}, {0xDC, U'Ü'},
                 {0xDF, U'ß'},      {0xF7, U'÷'}, {0x9F, U'Ÿ'}, {0x41, U'A'}};
    for (auto c : cases)
        EXPECT_EQ(text::ansiToUnicode(c.ansi), c.unicode) << int(c.ansi);
    EXPECT_EQ(text::oemToUnicode(0x84), U'ä');
    EXPECT_EQ(text::oemToUnicode(0x8E), U'Ä');
    EXPECT_EQ(text::oemToUnicode(0xE1), U'ß');
    EXPECT_EQ(text::oemToUnicode(0xB3), U'│');
}

TEST(CodePage, AnsiOemBuffersConvertAndMarkMissingCharacters) {
    // ä ö ü Ä Ö Ü ß: all exist in both; € and the box-drawing code have no counterpart.
    const char ansi[] = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\x80";
    // Zeroed and one byte longer than the 8 converted, so the terminator is already there when
    // std::string reads the result.
    char oem[sizeof ansi] = {};
    AnsiToOemBuff(ansi, oem, sizeof ansi - 1);
    EXPECT_EQ(std::string(oem), "\x84\x94\x81\x8E\x99\x9A\xE1_");
    char back[sizeof ansi] = {};
    OemToAnsiBuff("\x84\x94\x81\x8E\x99\x9A\xE1\xB3", back, 8);
    EXPECT_EQ(std::string(back), "\xE4\xF6\xFC\xC4\xD6\xDC\xDF_");
    // Every code with a counterpart round-trips.
    for (int b = 0; b < 256; ++b) {
        unsigned char o = text::ansiToOem(static_cast<unsigned char>(b));
        // '_' is both a character and the substitute, so it counts as a counterpart only when the
        // input was '_' itself; 0x80 turns into '_' and is skipped.
        if (o != '_' || b == '_') {
            EXPECT_EQ(text::oemToAnsi(o), b) << b;
        }
    }
}

TEST(CodePage, Utf8Edge) {
    EXPECT_EQ(text::ansiToUtf8("\x80\xE4"), "\xE2\x82\xAC\xC3\xA4");
    EXPECT_EQ(text::utf8ToAnsi("\xE2\x82\xAC\xC3\xA4x"), "\x80\xE4x");
    // The literal is split because "\x82b" would be read as one longer hex escape.
    EXPECT_EQ(text::utf8ToAnsi("a\xE2\x94\x82"
                               "b"),
              "a?b"); // box drawing: no 1252 form
    // A substitute of 0 drops the character, where the default puts '?' in its place.
    EXPECT_EQ(text::utf8ToAnsi("a\xE2\x94\x82"
                               "b",
                               0),
              "ab");
    EXPECT_EQ(text::utf8ToAnsi("a\xFF"
                               "b"),
              "a?b"); // invalid UTF-8
    // Host names: invalid bytes count as 1252.
    EXPECT_EQ(text::utf8ToUnicodeLenient("\xE4x"), std::u32string(U"äx"));
    EXPECT_EQ(text::utf8ToUnicodeLenient("\xC3\xA4"), std::u32string(U"ä"));
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(text::utf8ToAnsi(text::ansiToUtf8(one)), one) << b;
    }
}

TEST(CodePage, CaseTables) {
    EXPECT_EQ(text::ansiUpper('a'), 'A');
    EXPECT_EQ(text::ansiUpper(0xE4), 0xC4);
    EXPECT_EQ(text::ansiUpper(0xDF), 0xDF); // ß has no upper partner
    EXPECT_EQ(text::ansiUpper(0xF7), 0xF7); // ÷ is no letter
    EXPECT_EQ(text::ansiLower(0xC4), 0xE4);
    EXPECT_EQ(text::ansiLower('Z'), 'z');
    EXPECT_EQ(text::oemUpper(0x84), 0x8E); // ä -> Ä in 850
    EXPECT_EQ(text::oemUpper('q'), 'Q');
    EXPECT_EQ(text::oemUpperString("test.lst"), "TEST.LST");
    char s[] = "abc\xE4";
    EXPECT_STREQ(AnsiUpper(s), "ABC\xC4");
}

TEST(CodePage, CaseInsensitiveOrderOfTheAnsiCodePage) {
    // Sorted as a list box sorts: letters ignore case, then code page order.
    const char* sorted[] = {"a.lst", "B.LST", "[..]", "[Projekte 1997]", "[tools]", "\xE4.lst"};
    // 'a' and 'B' sort before '[' (0x5B), which holds only if letters compare by their capitals,
    // 0x41 and up; small letters from 0x61 would land behind it.
    for (std::size_t i = 0; i + 1 < std::size(sorted); ++i)
        EXPECT_LT(text::ansiCompareNoCase(sorted[i], sorted[i + 1]), 0) << sorted[i];
    EXPECT_EQ(lstrcmpi("Test.LST", "tEST.lst"), 0);
    EXPECT_EQ(lstrcmpi("\xC4rger", "\xE4RGER"), 0);
    EXPECT_LT(lstrcmpi("ab", "abc"), 0);
}

} // namespace
