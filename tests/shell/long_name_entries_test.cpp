// The long-name entries of the directory and listing lists, with no window:
// what listLongNames hands on, in order, for a drive C: of the test's own.
#include "fixture/drive_c.h"
#include "shell/long_name_lists.h"
#include "shell/long_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    std::string text;
    bool measured;
    bool operator==(const Entry& o) const { return text == o.text && measured == o.measured; }
};

void PrintTo(const Entry& e, std::ostream* os) {
    *os << '"' << e.text << '"' << (e.measured ? "" : " (not measured)");
}

std::vector<Entry> entries(NameList list, const char* mask) {
    std::vector<Entry> out;
    const bool listed = listLongNames(list, mask, [&](const std::string& text, bool measured) {
        out.push_back({text, measured});
    });
    EXPECT_TRUE(listed);
    return out;
}

std::vector<Entry> sorted(std::vector<Entry> v) {
    std::sort(v.begin(), v.end(), [](const Entry& a, const Entry& b) { return a.text < b.text; });
    return v;
}

TEST(LongNameEntries, LongNamesAndPlainNamesInLowerCaseAtTheRootAndBelow) {
    fixture::DriveC drive;
    ASSERT_TRUE(longNamesAvailable());
    drive.mkdir("Projekte 1997/Alte Listings");
    drive.mkdir("TOOLS");
    drive.write("Test.lst", "x");
    drive.write("TEST2.LST", "x");
    drive.write(".versteckt.lst", "x");
    drive.write("Projekte 1997/TEST.LST", "x");

    // At the root: no "[..]"; hidden listings are listed too.
    EXPECT_EQ(sorted(entries(NameList::Directories, "*.*")),
              (std::vector<Entry>{{"[Projekte 1997]", true}, {"[tools]", true}}));
    EXPECT_EQ(
        sorted(entries(NameList::Listings, "*.LST")),
        (std::vector<Entry>{{".versteckt.lst", true}, {"Test.lst", true}, {"test2.lst", true}}));

    // Below it: "[..]" first and not measured; names relative to the directory.
    ASSERT_FALSE(dos::changeDirectory(shortPath("Projekte 1997").c_str()).carry);
    const std::vector<Entry> dirs = entries(NameList::Directories, "*.*");
    ASSERT_FALSE(dirs.empty());
    EXPECT_EQ(dirs.front(), (Entry{"[..]", false}));
    EXPECT_EQ(dirs, (std::vector<Entry>{{"[..]", false}, {"[Alte Listings]", true}}));
    EXPECT_EQ(entries(NameList::Listings, "*.LST"), (std::vector<Entry>{{"test.lst", true}}));
}

TEST(LongNameEntries, AFailedLongFormGivesEmptyNames) {
    fixture::DriveC drive("0"); // no long-name services: every query fails
    drive.write("SUB/INNER/X.LST", "x");
    drive.write("SUB/A.LST", "x");
    dos::changeDirectory("\\SUB");
    EXPECT_EQ(entries(NameList::Directories, "*.*"),
              (std::vector<Entry>{{"[..]", false}, {"[]", true}}));
    EXPECT_EQ(entries(NameList::Listings, "*.LST"), (std::vector<Entry>{{"", true}}));
}

} // namespace
