// The sort order of sorted lists: names of directory, drive and listing lists
// in their expected order, each rule on its own, and that the order is total.
#include "platform/text/codepage.h"
#include "platform/text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Tests write their names in UTF-8; the lists hold code page 1252.
std::string ansi(const char* utf8) {
    return text::utf8ToAnsi(utf8);
}

std::vector<std::string> ansiAll(const std::vector<const char*>& utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8)
        out.push_back(ansi(s));
    return out;
}

// Only the sign of a comparison result has a meaning, so results are reduced to -1, 0 or 1 before
// they are compared: sign(-7) is 0 - 1 = -1.
int sign(int v) {
    return (v > 0) - (v < 0);
}

// Compares each name with every later one, not just with its neighbour, and in both directions. A
// comparator that is intransitive, or that returns 0 for two different names, fails here, and so
// does a list holding the same name twice.
void expectStrictlyAscending(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_LT(text::ansiCollate(names[i], names[j]), 0)
                << text::ansiToUtf8(names[i]) << " before " << text::ansiToUtf8(names[j]);
            EXPECT_GT(text::ansiCollate(names[j], names[i]), 0)
                << text::ansiToUtf8(names[j]) << " after " << text::ansiToUtf8(names[i]);
        }
}

// std::sort requires a strict weak order, so this is only defined while ansiCollate answers
// consistently.
void sortCollated(std::vector<std::string>& v) {
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
        return text::ansiCollate(a, b) < 0;
    });
}

TEST(Collation, NamesOfTheListsSortAsTheLanguageDriverSortedThem) {
    // The list is already in ascending order and serves as both input and expected result. Ties
    // sit next to each other: "Maße.lst" reads as "Masse.lst" and follows it directly, yet stays
    // before "Massen.lst" because '.' sorts below 'n'.
    const std::vector<std::string> expected = ansiAll({
        " leer.lst",  "(alt).lst",   "-minus.lst",  "[..]",       "[-a-]",
        "[-c-]",      "[_alt]",      "[1997]",      "[Ablage]",   "[Projekte 1997]",
        "[tools]",    "[Übung]",     "_uro.lst",    "~tilde.lst", "€uro.lst",
        "1.lst",      "10.lst",      "2.lst",       "².lst",      "3.lst",
        "a.lst",      "A.LST",       "a b.lst",     "a_b.lst",    "a1.lst",
        "abc.lst",    "ABC.LST",     "aegis.lst",   "Ægis.lst",   "Arger.lst",
        "ärger.lst",  "Ärger.lst",   "Arges.lst",   "Masse.lst",  "Maße.lst",
        "Massen.lst", "Mast.lst",    "Tabelle.lst", "uber.lst",   "über.lst",
        "Übung.lst",  "Übung 1.lst", "Übung 2.lst", "Vektor.lst", "xa.lst",
        "Zebra.lst",  "µ.lst",
    });
    expectStrictlyAscending(expected);
    std::vector<std::string> shuffled = expected;
    // The fixed seed repeats the same shuffle on each run with a given library, so a failure can
    // be reproduced.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    sortCollated(shuffled);
    // No two names compare equal, so there is just one sorted result and the unstable std::sort
    // has to find it.
    EXPECT_EQ(shuffled, expected);
}

TEST(Collation, TheParentEntryComesFirstAndDrivesKeepTheirLetterOrder) {
    const std::string parent = "[..]";
    // The rivals open with a blank, punctuation, a digit, a letter or a longer run of dots, so the
    // parent entry has to lead whatever follows the bracket.
    for (const char* dir : {"[ x]", "[!x]", "[...]", "[.hidden]", "[_a]", "[-a-]", "[0]", "[a]",
                            "[Ä]", "[~]", "[€]", "[ß]", "[\xC2\xA0x]"})
        EXPECT_LT(text::ansiCollate(parent, ansi(dir)), 0) << dir;
    std::vector<std::string> drives;
    for (char c = 'a'; c <= 'z'; ++c)
        drives.push_back(std::string("[-") + c + "-]");
    expectStrictlyAscending(drives);
}

TEST(Collation, SymbolsSortBeforeDigitsAndDigitsBeforeLetters) {
    // Every byte of the code page as a one-character name, by its class.
    const std::string digits = ansi("0123456789¹²³");
    const std::string letters = ansi("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "ŠŒŽšœžŸªµºÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞß"
                                     "àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿƒ");
    std::vector<std::string> symbols;
    // Starts at 1 because byte 0 is left out, which is why the classes add up to 255 and not 256.
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (digits.find(c) == std::string::npos && letters.find(c) == std::string::npos)
            symbols.emplace_back(1, c);
    }
    // Guards the two hand-written strings: a character listed twice lengthens its string without
    // taking another byte out of the symbols, so the sum would exceed 255.
    ASSERT_EQ(symbols.size() + digits.size() + letters.size(), 255u);
    for (const std::string& s : symbols)
        for (const char d : digits)
            ASSERT_LT(text::ansiCollate(s, std::string(1, d)), 0) << int(s[0] & 0xFF);
    // Symbols against letters needs no loop of its own: it follows from the two checked steps if
    // the order is transitive.
    for (const char d : digits)
        for (const char l : letters)
            ASSERT_LT(text::ansiCollate(std::string(1, d), std::string(1, l)), 0)
                << int(d & 0xFF) << " " << int(l & 0xFF);
}

TEST(Collation, LettersWithDiacriticsSortWithTheirBaseLetter) {
    // Each form sorts as its base: between base+"a" and base+"c" when followed by "b".
    struct Case {
        const char* base;
        const char* forms; // UTF-8
    };
    const Case cases[] = {
        {"a", "áàâãäåÁÀÂÃÄÅª"},
        {"c", "çÇ"},
        {"d", "ðÐ"},
        {"e", "éèêëÉÈÊË"},
        {"f", "ƒ"},
        {"i", "íìîïÍÌÎÏ"},
        {"n", "ñÑ"},
        {"o", "óòôõöøÓÒÔÕÖØº"},
        {"s", "šŠ"},
        {"u", "úùûüÚÙÛÜ"},
        {"y", "ýÿÝŸ"},
        {"z", "žŽ"},
        {"ss", "ß"},
        {"ae", "æÆ"},
        {"oe", "œŒ"},
        {"th", "þÞ"},
        {"1", "¹"},
        {"2", "²"},
        {"3", "³"},
        {" ", "\xC2\xA0"},
        {"-", "\xC2\xAD–—"},
        {"'", "‘’"},
        {"\"", "“”„"},
        {",", "‚"},
    };
    for (const Case& c : cases) {
        // Converted first, because each form is a single byte in code page 1252 but two or more in
        // UTF-8; walking the UTF-8 text would split the characters.
        for (char form : ansi(c.forms)) {
            const std::string f = std::string(1, form) + "b";
            SCOPED_TRACE(text::ansiToUtf8(std::string(1, form)));
            // For ß this reads "ssa" < "ßb" < "ssc", so one byte must weigh as two letters. The
            // last check, "ssb" < "ßb", shows that the form is still told apart from its base.
            EXPECT_LT(text::ansiCollate(std::string(c.base) + "a", f), 0);
            EXPECT_GT(text::ansiCollate(std::string(c.base) + "c", f), 0);
            EXPECT_GT(text::ansiCollate(f, std::string(c.base) + "b"), 0)
                << "the plain form ties first";
        }
    }
}

TEST(Collation, TiesOfTheBaseLettersAreDecidedByDiacriticsThenCase) {
    struct Case {
        const char* first; // UTF-8
        const char* second;
    };
    // The levels show where they conflict: "Arger" precedes "ärger" although small letters win a
    // tie of case, so the diacritic is weighed first. "ärger" and "Ärger" have the same diacritic,
    // and only there does case decide.
    const Case cases[] = {
        {"abc", "ABC"},
        {"Abc", "ABC"},
        {"Arger", "ärger"},
        {"ärger", "Ärger"},
        {"Arger", "Ärger"},
        {"Masse", "Maße"},
        {"ae", "æ"},
        {"æ", "Æ"},
        {"Ae", "Æ"},
        {"u", "ü"},
        {"ü", "Ü"},
        {"ú", "Ü"},
        {"1", "¹"},
        {"a b", "a\xC2\xA0"
                "b"},
        {"e", "é"},
        {"é", "è"},
    };
    for (const Case& c : cases) {
        const std::string a = ansi(c.first), b = ansi(c.second);
        EXPECT_LT(text::ansiCollate(a, b), 0) << c.first << " before " << c.second;
        EXPECT_GT(text::ansiCollate(b, a), 0) << c.second << " after " << c.first;
    }
}

TEST(Collation, TheOrderIsTotal) {
    // Random names over an alphabet of ties: case, diacritics, expansions, blanks.
    const std::string alphabet = ansi("aAäÄáeE sßSsæÆ.]_-[1¹oÖœ\xC2\xA0");
    std::mt19937 rng(3);
    std::vector<std::string> names;
    for (int n = 0; n < 1500; ++n) {
        std::string s;
        // Lengths run from 0 to 4, so empty names, prefixes of other names and exact duplicates
        // all turn up among the 1500.
        const int length = static_cast<int>(rng() % 5);
        for (int i = 0; i < length; ++i)
            s += alphabet[rng() % alphabet.size()];
        names.push_back(s);
    }
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const std::string& a = names[i];
        const std::string& b = names[i + 1];
        // Signs are compared, not values, since the two directions may return different
        // magnitudes.
        EXPECT_EQ(sign(text::ansiCollate(a, b)), -sign(text::ansiCollate(b, a)));
        EXPECT_EQ(text::ansiCollate(a, b) == 0, a == b) << "zero only for the same bytes";
        EXPECT_EQ(text::ansiCollate(a, a), 0);
    }
    // An intransitive comparator can satisfy every neighbour pair and still leave distant names
    // reversed, which the loop below looks for. Its steps of 7 and 13 sample roughly 12,000 of the
    // 1.1 million pairs, and it accepts 0 because duplicates remain in the list.
    sortCollated(names);
    // Sorted, every pair agrees with its neighbours' order (transitivity).
    for (std::size_t i = 0; i < names.size(); i += 7)
        for (std::size_t j = i + 1; j < names.size(); j += 13)
            ASSERT_LE(text::ansiCollate(names[i], names[j]), 0) << i << " " << j;
}

} // namespace
