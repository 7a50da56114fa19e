// One name, one file: host names that DOS would show alike get names of
// their own, and every name that find first/next or the long-name services
// give for an entry opens that entry and no other, in both modes.
#include "dos_tree.h"
#include "platform/dos/testing.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using dostest::currentDirectory;
using dostest::DosTree;
using dostest::pathName;
using dostest::readDos;

struct Colliding {
    const char* host;      // host name bytes, in byte order
    bool directory;        // a directory holding WORT.TXT, or a file
    const char* shortName; // OEM 850, as find first/next give it
    const char* longOem;   // OEM 850, as 7160h gives it
};

// All in one directory. The first in byte order of names that DOS would show
// alike keeps its name; names it shows exactly come before names with a
// character replaced. The later ones get the long name with ~2, ~3, ...
// before the extension.
const Colliding kColliding[] = {
    {" Leer ", true, "LEER~1", "Leer~2"}, // blanks at both ends are no part of a DOS name
    {"DATEN", true, "DATEN", "DATEN"},
    {"Daten", true, "DATEN~1", "Daten~2"}, // a case twin
    {"Leer", true, "LEER", "Leer"},
    {"README.LST", false, "README.LST", "README.LST"},
    {"_.lst", false, "_.LST", "_.lst"},
    {"a:b.lst", false, "A_B~1.LST", "a_b.lst"}, // ':' would name a drive
    {"back\\slash.lst", false, "BACK_S~1.LST", "back_slash~2.lst"},
    {"back_slash.lst", false, "BACK_S~2.LST", "back_slash.lst"},
    {"readme.lst", false, "README~1.LST", "readme~2.lst"}, // shown as readme.lst otherwise
    {"wer?.lst", false, "WER_~1.LST", "wer_.lst"},         // '?' would be a wildcard
    {"\xC3\x9C"
     "bung.lst",
     false,
     "\x9A"
     "BUNG.LST",
     "\x9A"
     "bung.lst"},
    {"\xC3\xA4"
     "rger.lst",
     false,
     "\x8E"
     "RGER.LST",
     "\x84"
     "rger.lst"},
    {"\xE2\x82\xAC.LST", false, "_~2.LST", "_~2.LST"}, // no OEM form for the euro sign
    {"\xE2\x82\xAC.lst", false, "_~3.LST", "_~3.lst"},
    {"\xE2\x82\xAC~1.LST", false, "_~1~1.LST", "_~1.LST"}, // its long name is no one's alias
    // OEM 0xDC is the ANSI form of the U-umlaut above: the lists would show
    // both as the same text.
    {"\xE2\x96\x84"
     "bung.lst",
     false,
     "\xDC"
     "BUNG~1.LST",
     "\xDC"
     "bung~2.lst"},
    {"\xE4"
     "rger.lst",
     false,
     "\x8E"
     "RGER~1.LST",
     "\x84"
     "rger~2.lst"}, // Latin-1, the twin of the UTF-8 one
};

std::string wordOf(std::size_t i) {
    return "wort" + std::to_string(i);
}

std::string toAnsi(const std::string& oem) {
    std::string out(oem.size(), '\0');
    OemToAnsiBuff(oem.data(), out.data(), unsigned(oem.size()));
    return out;
}

std::string toOem(const std::string& ansi) {
    std::string out(ansi.size(), '\0');
    AnsiToOemBuff(ansi.data(), out.data(), unsigned(ansi.size()));
    return out;
}

std::string asciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

class OneName : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        for (std::size_t i = 0; i < std::size(kColliding); ++i) {
            const Colliding& c = kColliding[i];
            const std::string at = std::string("COLL/") + c.host;
            tree.writeFile(c.directory ? at + "/WORT.TXT" : at, wordOf(i));
        }
        dos::resetDos();
    }

    // The word of the entry a name of C:\COLL names: a file's own word, or
    // the word in a directory's WORT.TXT after changing into it.
    std::string wordBy(const std::string& name, bool directory) {
        if (!directory) return readDos("C:\\COLL\\" + name);
        if (dos::Regs r = dos::changeDirectory(("C:\\COLL\\" + name).c_str()); r.carry)
            return "<cd error " + std::to_string(r.ax) + ">";
        std::string word = readDos("WORT.TXT");
        dos::changeDirectory("C:\\");
        return word;
    }
};

TEST_F(OneName, FindFirstAndNextGiveEachEntryItsOwnShortName) {
    std::vector<std::string> expected;
    for (const auto& c : kColliding)
        expected.push_back(c.shortName);
    std::vector<std::string> found = findAll("C:\\COLL\\*.*", 0x17);
    ASSERT_GE(found.size(), 2u);
    found.erase(found.begin(), found.begin() + 2); // "." and ".."
    EXPECT_EQ(found, expected);
}

TEST_F(OneName, EveryNameOfAnEntryOpensThatEntryInLongNameMode) {
    const std::string dir = pathName("C:\\COLL\\", 2);
    ASSERT_EQ(dir, "C:\\COLL\\");
    std::set<std::string> oemForms, ansiForms;
    for (std::size_t i = 0; i < std::size(kColliding); ++i) {
        const Colliding& c = kColliding[i];
        const std::string word = wordOf(i);
        SCOPED_TRACE(c.host);
        // The short name, as the tree search and the short-name lists use it.
        EXPECT_EQ(wordBy(c.shortName, c.directory), word);
        // The long name in OEM, as 7160h gives it for the short name.
        const std::string longPath = pathName("C:\\COLL\\" + std::string(c.shortName), 2);
        ASSERT_EQ(longPath.compare(0, dir.size(), dir), 0) << longPath;
        const std::string longOem = longPath.substr(dir.size());
        EXPECT_EQ(longOem, c.longOem);
        EXPECT_EQ(wordBy(longOem, c.directory), word);
        // The text a long-name list shows: the ANSI form, in lower case when
        // it is the short name itself.
        const std::string ansi = toAnsi(longOem);
        const std::string shown = ansi == c.shortName ? asciiLower(ansi) : ansi;
        EXPECT_EQ(wordBy(shown, c.directory), word) << shown;
        EXPECT_EQ(wordBy(ansi, c.directory), word) << ansi;
        // A shown directory is entered through its short form.
        EXPECT_EQ(pathName("C:\\COLL\\" + toOem(shown), 1),
                  "C:\\COLL\\" + std::string(c.shortName));
        // The flat search's existence test finds every listed file.
        if (!c.directory) {
            auto found = findOne("C:\\COLL\\" + shown, 1);
            ASSERT_TRUE(found) << shown;
            EXPECT_EQ(found->name, c.shortName);
        }
        EXPECT_TRUE(oemForms.insert(text::oemUpperString(longOem)).second) << "long name twice";
        EXPECT_TRUE(ansiForms.insert(text::oemUpperString(toOem(shown))).second) << "shown twice";
    }
    // No alias is another entry's long name.
    for (std::size_t i = 0; i < std::size(kColliding); ++i) {
        for (std::size_t j = 0; j < std::size(kColliding); ++j) {
            if (i == j) continue;
            EXPECT_NE(kColliding[i].shortName, text::oemUpperString(kColliding[j].longOem))
                << kColliding[i].host << " / " << kColliding[j].host;
        }
    }
}

TEST_F(OneName, EveryShortNameOpensItsEntryWithoutLongNames) {
    mapDrives("C=" + tree.path(), "0");
    EXPECT_TRUE(dos::getPathName("C:\\COLL\\", 2, 0, std::array<char, 261>{}.data()).carry);
    for (std::size_t i = 0; i < std::size(kColliding); ++i) {
        const Colliding& c = kColliding[i];
        EXPECT_EQ(wordBy(c.shortName, c.directory), wordOf(i)) << c.host;
        EXPECT_EQ(wordBy(asciiLower(c.shortName), c.directory), wordOf(i)) << c.host;
    }
    // The tree search finds the listings by their short names alone.
    std::vector<std::string> listings = findAll("C:\\COLL\\*.LST", 0);
    std::set<std::string> words;
    for (const auto& name : listings)
        words.insert(readDos("C:\\COLL\\" + name));
    EXPECT_EQ(listings.size(), 14u);
    EXPECT_EQ(words.size(), listings.size());
}

// The names a long-name list shows for the entries of the current directory:
// the long form of each short name with the directory's long form cut off.
std::vector<std::string> shownNames(const std::vector<std::string>& shorts) {
    const std::string dir = toAnsi(pathName("C:\\" + currentDirectory() + "\\", 2));
    std::vector<std::string> out;
    for (const auto& s : shorts) {
        const std::string answer = toAnsi(pathName(s, 2));
        const std::string cut = dir.size() < answer.size() ? answer.substr(dir.size()) : "";
        out.push_back(cut == s ? asciiLower(cut) : cut);
    }
    return out;
}

TEST_F(OneName, AnEntryWhoseLongFormDoesNotFitIsShownByItsShortName) {
    const std::string deep(150, 'D');
    const std::string longFile =
        "Ein sehr langer Name fuer ein Listing " + std::string(70, 'x') + ".lst";
    const std::string middle = "Ein Listing mit einem Namen mittlerer Laenge.lst";
    const std::string fitting = "Unterverzeichnis mit Namen";
    const std::string tooLong = "Noch ein Unterverzeichnis, dessen Name nicht mehr passt";
    tree.writeFile(deep + "/" + longFile, "lang");
    tree.writeFile(deep + "/kurz.lst", "kurz");
    tree.writeFile(deep + "/" + fitting + "/A.LST", "a");
    tree.writeFile(deep + "/" + tooLong + "/" + middle, "tief");
    dos::resetDos();
    ASSERT_FALSE(dos::changeDirectory("C:\\DDDDDD~1").carry);
    EXPECT_EQ(pathName(".\\", 2), "C:\\" + deep + "\\");

    std::vector<std::string> files = findAll("*.LST", 0);
    std::vector<std::string> dirs;
    for (const auto& name : findAll("*.*", 0x10))
        if (name[0] != '.' && std::find(files.begin(), files.end(), name) == files.end())
            dirs.push_back(name);
    ASSERT_EQ(files.size(), 2u);
    ASSERT_EQ(dirs.size(), 2u);
    // The file's path would pass 260 characters; the directory's would leave
    // no room for the directories and names that may follow it.
    EXPECT_EQ(shownNames(files), (std::vector<std::string>{"einseh~1.lst", "kurz.lst"}));
    EXPECT_EQ(shownNames(dirs), (std::vector<std::string>{"nochei~1", fitting}));
    for (const auto& [shown, word] :
         {std::pair{"einseh~1.lst", "lang"}, std::pair{"kurz.lst", "kurz"}})
        EXPECT_EQ(readDos(shown), word);

    // The shortened directory's entries are given long below its short form.
    ASSERT_FALSE(dos::changeDirectory("NOCHEI~1").carry);
    EXPECT_EQ(pathName(".\\", 2), "C:\\" + deep + "\\NOCHEI~1\\");
    std::vector<std::string> inner = findAll("*.LST", 0);
    EXPECT_EQ(shownNames(inner), std::vector<std::string>{middle});
    EXPECT_EQ(readDos(middle), "tief");
}

// Directories of long names nested as deep as a current directory may be:
// in each, every entry is shown by a name that is not empty and opens it.
TEST_F(OneName, NoEntryOfADeepTreeOfLongNamesIsShownEmpty) {
    const int levels = 7; // seven short names of eight characters: 62 of 63
    std::string rel;
    for (int level = 0; level < levels; ++level) {
        rel += "/Verzeichnis mit einem recht langen Namen auf der Ebene " + std::to_string(level);
        tree.writeFile(rel + "/Listing mit einem langen Namen auf der Ebene " +
                           std::to_string(level) + " " + std::string(40, '-') + ".lst",
                       "ebene" + std::to_string(level));
    }
    dos::resetDos();
    int shortened = 0;
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        // The one subdirectory, entered through the short form of its shown name.
        std::vector<std::string> dirs;
        for (const auto& name : findAll("*.*", 0x10))
            if (name[0] != '.' && name.find('.') == std::string::npos && name != "COLL")
                dirs.push_back(name);
        ASSERT_EQ(dirs.size(), 1u);
        const std::string dir = shownNames(dirs)[0];
        ASSERT_FALSE(dir.empty());
        shortened += dir == asciiLower(dirs[0]);
        const std::string entered = pathName(toOem(dir), 1);
        ASSERT_EQ(entered.substr(0, 3), "C:\\") << dir;
        ASSERT_FALSE(dos::changeDirectory(entered.c_str()).carry) << entered;
        // Its listing, opened by its shown name.
        std::vector<std::string> files = findAll("*.LST", 0);
        ASSERT_EQ(files.size(), 1u);
        const std::string file = shownNames(files)[0];
        ASSERT_FALSE(file.empty());
        shortened += file == asciiLower(files[0]);
        EXPECT_EQ(readDos(file), "ebene" + std::to_string(level)) << file;
    }
    EXPECT_GT(shortened, 0) << "no name was long enough to be shortened";
}

} // namespace
