// Short and long names of host entries, and finding entries again by them.
#include "dos_tree.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <string>

namespace {

using dostest::DosTree;

struct NameCase {
    const char* host;      // host name bytes (UTF-8 unless said otherwise)
    const char* shortName; // what DOS shows, OEM 850
    const char* longOem;   // the long name in OEM 850
    const char* longAnsi;  // the long name in ANSI 1252
};

// All in one directory, so that the aliases are numbered among each other.
const NameCase kNames[] = {
    {"TOOLS", "TOOLS", "TOOLS", "TOOLS"},
    {"Projekte 1997", "PROJEK~1", "Projekte 1997", "Projekte 1997"},
    {"Projekte 1998", "PROJEK~2", "Projekte 1998", "Projekte 1998"},
    {"test.lst", "TEST.LST", "test.lst", "test.lst"},
    {".profil", "PROFIL~1", ".profil", ".profil"},
    {"mein listing.lst", "MEINLI~1.LST", "mein listing.lst", "mein listing.lst"},
    {"alt.v2.lst", "ALTV2~1.LST", "alt.v2.lst", "alt.v2.lst"},
    {"a+b[1].lst", "A_B_1_~1.LST", "a+b[1].lst", "a+b[1].lst"},
    {"readme.text", "README~1.TEX", "readme.text", "readme.text"},
    // Umlauts: U+00DC -> OEM 0x9A, ANSI 0xDC; o-umlaut -> OEM 0x94 (upper 0x99), ANSI 0xF6;
    // sharp s -> OEM 0xE1 (no upper case), ANSI 0xDF.
    {"\xC3\x9C"
     "bung.lst",
     "\x9A"
     "BUNG.LST",
     "\x9A"
     "bung.lst",
     "\xDC"
     "bung.lst"},
    {"gr\xC3\xB6\xC3\x9F"
     "e.lst",
     "GR\x99\xE1"
     "E.LST",
     "gr\x94\xE1"
     "e.lst",
     "gr\xF6\xDF"
     "e.lst"},
    // Not UTF-8: the byte 0xE9 counts as 1252 e-acute (OEM 0x82, upper 0x90).
    {"caf\xE9.lst", "CAF\x90.LST", "caf\x82.lst", "caf\xE9.lst"},
    // No OEM form: the long name gets '_' and the short name is an alias.
    {"\xE6\x97\xA5.lst", "_~1.LST", "_.lst", "_.lst"},
};

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string ansiUpper(std::string s) {
    for (char& c : s)
        c = char(text::ansiUpper(static_cast<unsigned char>(c)));
    return s;
}

class Names : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        for (const auto& c : kNames)
            tree.writeFile(std::string("names/") + c.host, c.host);
        tree.makeDir("pair");
        tree.writeFile("pair/TEST.LST", "upper");
        tree.writeFile("pair/Test.lst", "mixed");
    }
};

TEST_F(Names, EachHostNameGetsItsShortName) {
    for (const auto& c : kNames) {
        auto found = findOne(std::string("C:\\NAMES\\") + c.longOem, 0x17);
        ASSERT_TRUE(found) << c.host;
        EXPECT_EQ(found->name, c.shortName) << c.host;
    }
}

TEST_F(Names, EachEntryIsFoundByItsShortAndLongFormsInAnyCase) {
    for (const auto& c : kNames) {
        const std::string host = tree / (std::string("names/") + c.host);
        const std::string forms[] = {
            c.shortName,
            asciiLower(c.shortName),
            c.longOem,
            text::oemUpperString(c.longOem),
            asciiLower(c.longOem),
            c.longAnsi,
            ansiUpper(c.longAnsi),
        };
        for (const auto& form : forms) {
            auto path = dos::hostPath(("C:\\NAMES\\" + form).c_str());
            ASSERT_TRUE(path) << c.host << " by " << form;
            EXPECT_EQ(*path, host) << form;
        }
    }
}

TEST_F(Names, TwoNamesThatDifferOnlyInCaseGetNamesOfTheirOwn) {
    EXPECT_EQ(findAll("C:\\PAIR\\*.*", 0), (std::vector<std::string>{"TEST.LST", "TEST~1.LST"}));
    // The first in byte order keeps its long name, the other is numbered;
    // each name finds one file only, in any case.
    struct Case {
        const char* dosPath;
        const char* hostName;
    } cases[] = {{"C:\\PAIR\\TEST.LST", "TEST.LST"},   {"C:\\PAIR\\Test.lst", "TEST.LST"},
                 {"C:\\PAIR\\test.lst", "TEST.LST"},   {"C:\\PAIR\\Test~2.lst", "Test.lst"},
                 {"C:\\PAIR\\TEST~2.LST", "Test.lst"}, {"C:\\PAIR\\test~1.lst", "Test.lst"}};
    for (const auto& c : cases)
        EXPECT_EQ(dos::hostPath(c.dosPath).value_or(""), tree / (std::string("pair/") + c.hostName))
            << c.dosPath;
    char result[261];
    ASSERT_FALSE(dos::getPathName("C:\\PAIR\\TEST~1.LST", 2, 0, result).carry);
    EXPECT_STREQ(result, "C:\\pair\\Test~2.lst");
}

TEST_F(Names, AliasesAreNumberedInByteOrderAndNeverCollide) {
    // A real file already called like the first alias pushes the others on.
    tree.writeFile("num/PROJEK~1", "");
    tree.writeFile("num/Projekte B", "");
    tree.writeFile("num/Projekte A", "");
    for (int i = 0; i < 10; ++i)
        tree.writeFile("num/Projekte n" + std::to_string(i), "");
    auto names = findAll("C:\\NUM\\*.*", 0);
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "PROJEK~1");  // the host name "PROJEK~1" itself
    EXPECT_EQ(names[1], "PROJEK~2");  // "Projekte A"
    EXPECT_EQ(names[2], "PROJEK~3");  // "Projekte B"
    EXPECT_EQ(names[3], "PROJEK~4");  // "Projekte n0"
    EXPECT_EQ(names[12], "PROJE~13"); // a two-digit number shortens the basis
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

} // namespace
