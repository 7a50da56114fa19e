// LB_DIR and DlgDirList over the DOS services, on a fixture tree mapped as
// drives C: and D:.
#include "listbox_test_parent.h"

#include "fixture/fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using listtest::allItems;
using Items = std::vector<std::string>;

// Each test starts in C:\PROJEKT with an empty list box whose parent window is new. The .lst names
// cover each kind that LB_DIR tells apart: plain, long, hidden by a leading dot, system (the FIFO)
// and a directory.
class DirList : public ::testing::Test {
  protected:
    void SetUp() override {
        tree.makeDir("c/PROJEKT/SUB1");
        tree.makeDir("c/PROJEKT/TOOLS");
        tree.makeDir("c/PROJEKT/.versteckt");
        tree.makeDir("c/PROJEKT/SUB.LST"); // a directory that matches *.lst
        tree.writeFile("c/PROJEKT/A.LST", "x");
        tree.writeFile("c/PROJEKT/b.lst", "x");
        tree.writeFile("c/PROJEKT/Test Datei.lst", "x");
        tree.writeFile("c/PROJEKT/.geheim.lst", "x");
        tree.writeFile("c/PROJEKT/readme.txt", "x");
        // A link to a directory: a system directory.
        ASSERT_EQ(symlink("SUB1", (tree / "c/PROJEKT/VERWEIS").c_str()), 0);
        ASSERT_EQ(mkfifo((tree / "c/PROJEKT/fifo.lst").c_str(), 0644), 0);
        tree.makeDir("d");
        drives = std::make_unique<fixture::ScopedEnv>("QOR_DRIVES",
                                                      "C=" + (tree / "c") + ",D=" + (tree / "d"));
        parent = listtest::freshParent(); // resets the DOS services with the new map
        list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 200});
        // Must follow freshParent, whose reset would undo it; the relative patterns in the tests
        // are resolved against this directory.
        ASSERT_FALSE(dos::changeDirectory("\\PROJEKT").carry);
    }
    // Returns LB_DIR's own answer: an index in the list, or LB_ERR when nothing was found. It does
    // not empty the list, so tests that call it repeatedly send LB_RESETCONTENT in between.
    LRESULT dir(UINT attributes, const char* pattern) {
        return SendMessage(list, LB_DIR, static_cast<WPARAM>(attributes),
                           reinterpret_cast<LPARAM>(pattern));
    }
    static bool startsWith(const std::string& s, const std::string& p) {
        // compare clamps the length to what s holds, so a string shorter than the prefix simply
        // differs and gives false.
        return s.compare(0, p.size(), p) == 0;
    }
    static int countStarting(const Items& items, const std::string& p) {
        return static_cast<int>(std::count_if(
            items.begin(), items.end(), [&](const std::string& s) { return startsWith(s, p); }));
    }

    // Members are destroyed in reverse order, so the drive map goes before the tree its paths
    // point into.
    fixture::TempDir tree;
    std::unique_ptr<fixture::ScopedEnv> drives;
    HWND parent = 0, list = 0;
};

TEST_F(DirList, ExclusiveDirectoriesGiveTheParentAndEachSubdirectoryInBrackets) {
    const LRESULT last = dir(DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*");
    const Items expected = {"[..]", "[SUB.LST]", "[SUB1]", "[TOOLS]"};
    EXPECT_EQ(allItems(list), expected) << "sorted, no files, no hidden or system directory";
    // Four entries have the indices 0 to 3. The test accepts any of them, because sorting decides
    // where an entry ends up.
    EXPECT_GE(last, 0);
    EXPECT_LT(last, 4);

    // With the hidden bit the hidden directory comes too, and, the list being
    // exclusive of the types asked for, the hidden files.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    dir(DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_HIDDEN, "*.*");
    // The aliases drop the leading dot and keep six letters before the tail: .versteckt becomes
    // VERSTE~1 and .geheim.lst becomes GEHEIM~1.LST. The second has no brackets because it is a
    // file.
    EXPECT_EQ(allItems(list),
              (Items{"[..]", "[SUB.LST]", "[SUB1]", "[TOOLS]", "[VERSTE~1]", "GEHEIM~1.LST"}));

    // The link to a directory is a system directory: it comes with the system
    // bit only, and with it the system files (the FIFO).
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    dir(DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_SYSTEM, "*.*");
    EXPECT_EQ(allItems(list),
              (Items{"[..]", "[SUB.LST]", "[SUB1]", "[TOOLS]", "[VERWEIS]", "FIFO.LST"}));
}

TEST_F(DirList, DirectoriesAreListedWhateverThePatternOfTheFiles) {
    // SUB.LST is a directory that also fits the file pattern, so a count of exactly one shows that
    // it is not entered a second time as a file.
    dir(DDL_DIRECTORY, "*.lst");
    const Items items = allItems(list);
    for (const char* d : {"[..]", "[SUB.LST]", "[SUB1]", "[TOOLS]"})
        EXPECT_EQ(std::count(items.begin(), items.end(), d), 1) << d;
    EXPECT_EQ(countStarting(items, "A.LST"), 1);
    EXPECT_EQ(countStarting(items, "README"), 0);
}

TEST_F(DirList, AtTheRootThereIsNoParentEntry) {
    ASSERT_FALSE(dos::changeDirectory("\\").carry);
    dir(DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*");
    EXPECT_EQ(allItems(list), (Items{"[PROJEKT]"}));
}

TEST_F(DirList, FilesWithTheAttributesAskedForByTheirShortNames) {
    struct Case {
        UINT attributes;
        int count;
        bool hidden;
        bool system;
    };
    // Three plain files match *.lst: A.LST, b.lst and the long name. The hidden bit adds
    // .geheim.lst and the system bit adds the FIFO, which makes 4 with either one and 5 with both.
    // The read-only bit adds nothing here.
    const Case cases[] = {
        {DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM, 5, true, true}, // what the program asks for
        {DDL_READWRITE, 3, false, false},
        {DDL_HIDDEN, 4, true, false},
        {DDL_SYSTEM, 4, false, true},
    };
    for (const Case& c : cases) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        EXPECT_GE(dir(c.attributes, "*.lst"), 0);
        const Items items = allItems(list);
        EXPECT_EQ(static_cast<int>(items.size()), c.count) << c.attributes;
        EXPECT_EQ(countStarting(items, "A.LST"), 1);
        EXPECT_EQ(countStarting(items, "B.LST"), 1) << "upper case 8.3, as DOS gives it";
        EXPECT_EQ(countStarting(items, "TESTDA~"), 1) << "a long name by its alias";
        EXPECT_EQ(countStarting(items, "GEHEIM"), c.hidden ? 1 : 0) << c.attributes;
        EXPECT_EQ(countStarting(items, "FIFO.LST"), c.system ? 1 : 0) << c.attributes;
        EXPECT_EQ(countStarting(items, "["), 0) << "no directory, not even SUB.LST";
        EXPECT_EQ(countStarting(items, "README"), 0);
    }
}

TEST_F(DirList, DrivesGiveOneLowerCaseEntryPerDriveAndNothingElse) {
    // The current directory holds files that match *.*, so the exact comparison also shows that
    // the drives bit keeps files out even without DDL_EXCLUSIVE.
    for (const UINT attributes : {DDL_DRIVES, UINT(DDL_DRIVES | DDL_EXCLUSIVE)}) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        EXPECT_GE(dir(attributes, "*.*"), 0);
        EXPECT_EQ(allItems(list), (Items{"[-c-]", "[-d-]"})) << attributes;
    }
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    dir(DDL_DRIVES | DDL_EXCLUSIVE | DDL_DIRECTORY, "*.*");
    // The parent first, then the drives, then the directories.
    EXPECT_EQ(allItems(list), (Items{"[..]", "[-c-]", "[-d-]", "[SUB.LST]", "[SUB1]", "[TOOLS]"}));
}

TEST_F(DirList, NothingFoundLeavesTheListEmptyAndAnswersErr) {
    // SUB1 is relative to the \PROJEKT directory set in SetUp. It holds nothing, so the failures
    // below come from an empty result or a path that does not exist.
    ASSERT_FALSE(dos::changeDirectory("SUB1").carry);
    EXPECT_EQ(dir(DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM, "*.lst"), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(dir(DDL_EXCLUSIVE | DDL_DIRECTORY, "\\NIRGENDS\\*.*"), LB_ERR);
    // Attributes of 0 ask for no directories, so not even the parent entry appears.
    EXPECT_EQ(dir(0, nullptr), LB_ERR) << "no pattern is *.*, and SUB1 is empty";
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

// A DOS search keeps its position in the transfer area, so LB_DIR's own search would derail the
// caller's if it used the same area or left another address set. The test compares an undisturbed
// run with one that fills the list after every entry.
TEST_F(DirList, TheCallersSearchGoesOnUndisturbed) {
    std::array<std::uint8_t, dos::DTA_SIZE> outer{};
    // Reads the buffer anew at each call, since every find call overwrites the name there; the
    // name ends at its zero byte.
    auto nameIn = [&] {
        return std::string(reinterpret_cast<const char*>(outer.data() + dos::DTA_NAME));
    };
    // The whole search once, uninterrupted.
    dos::setDta(outer.data());
    Items whole;
    for (dos::Regs r = dos::findFirst("*.*", 0x16); !r.carry; r = dos::findNext())
        whole.push_back(nameIn());
    // Again, with a directory list filled after each entry.
    Items interrupted;
    for (dos::Regs r = dos::findFirst("*.*", 0x16); !r.carry; r = dos::findNext()) {
        interrupted.push_back(nameIn());
        dir(DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM, "*.lst");
        EXPECT_EQ(dos::getDta(), outer.data()) << "the caller's transfer address is back";
    }
    EXPECT_EQ(interrupted, whole);
    // Guards against an empty pass: two searches that both found nothing would compare equal as
    // well.
    EXPECT_GT(whole.size(), 5u);
}

TEST_F(DirList, DlgDirListWithDrivesFillsTheDriveListOnly) {
    listtest::add(list, "old entry");
    // The array has to be writable, because DlgDirList may shorten the path in the caller's
    // buffer, as the next test shows.
    char pattern[] = "*.*";
    EXPECT_TRUE(DlgDirList(parent, pattern, 101, 0, DDL_DRIVES));
    EXPECT_EQ(allItems(list), (Items{"[-c-]", "[-d-]"})) << "emptied first";
    EXPECT_STREQ(pattern, "*.*");
    char none[] = "*.*";
    EXPECT_FALSE(DlgDirList(parent, none, 999, 0, DDL_DRIVES)) << "no such list";
}

TEST_F(DirList, DlgDirListChangesToThePathItNamesAndShowsIt) {
    const HWND label = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE, 200, 10, 150, 20, parent,
                                    static_cast<HMENU>(200), 0, nullptr);
    ASSERT_TRUE(IsWindow(label));
    // The calls build on each other. This one leaves TOOLS as the current directory, so the later
    // ".." leads to PROJEKT, and the bad path at the end is checked against the D: root set just
    // before it.
    char path[] = "C:\\PROJEKT\\TOOLS\\*.lst";
    EXPECT_TRUE(DlgDirList(parent, path, 101, 200, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_STREQ(path, "*.lst") << "the file part stays for the caller";
    EXPECT_EQ(script::textOf(label), "c:\\projekt\\tools");
    // TOOLS is empty, which leaves only the parent entry.
    EXPECT_EQ(allItems(list), (Items{"[..]"}));
    char dirOnly[] = "..";
    EXPECT_TRUE(DlgDirList(parent, dirOnly, 101, 200, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(script::textOf(label), "c:\\projekt");
    char root[] = "d:\\";
    // A list id of 0 means there is no list to fill; the directory still changes and the label
    // still shows it.
    EXPECT_TRUE(DlgDirList(parent, root, 0, 200, 0));
    EXPECT_EQ(script::textOf(label), "d:\\");

    char missing[] = "C:\\NIRGENDS\\*.*";
    EXPECT_FALSE(DlgDirList(parent, missing, 101, 200, DDL_EXCLUSIVE | DDL_DIRECTORY));
    EXPECT_EQ(script::textOf(label), "d:\\") << "a bad path changes nothing";
    // AL counts drives from A: as 0, so 3 is D:, the drive of the last call that succeeded.
    EXPECT_EQ(dos::getCurrentDrive().ax & 0xFF, 3);
}

// Read-only files need a user who may not write them: the test forks and
// lists as nobody.
TEST_F(DirList, ReadOnlyFilesOnlyWithTheirBit) {
    tree.writeFile("c/PROJEKT/NURLESEN.LST", "x");
    // The other user needs to pass through every directory from the tree's root down, or the child
    // would find no files at all.
    for (const char* p : {"", "/c", "/c/PROJEKT", "/d"})
        chmod((tree.path() + p).c_str(), 0755);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because a process that has given up root may no longer
        // change it. Without root the call fails and the child ends with 10.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
        // Starts the DOS services afresh under the new user, which is why the directory has to be
        // set again afterwards.
        dos::resetDos();
        if (dos::changeDirectory("\\PROJEKT").carry) _exit(11);
        // As nobody, every file of root's is read-only: plain files alone find none.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        dir(DDL_READWRITE, "*.lst");
        const LRESULT plain = SendMessage(list, LB_GETCOUNT, 0, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        dir(DDL_READONLY, "*.lst");
        const LRESULT readOnly = SendMessage(list, LB_GETCOUNT, 0, 0);
        // Four files count as read-only: the three plain ones and NURLESEN.LST; the hidden one and
        // the FIFO lack their bits. _exit keeps the child from returning into the test framework
        // and from running the fixture's destructors on a tree the parent still uses. A failure
        // gives 20 plus the plain count, so 22 would mean two plain files were listed.
        _exit(plain == 0 && readOnly == 4 ? 0 : 20 + static_cast<int>(plain));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended normally, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// LB_DIR's entries take the list's order: the parent, the directories (all
// bracketed, punctuation first), then the files, symbols before digits
// before letters.
TEST(DirListOrder, EntriesFollowTheOrderOfLists) {
    fixture::TempDir tree;
    for (const char* d : {"c/P/ZIP", "c/P/_ALT", "c/P/1997"})
        tree.makeDir(d);
    for (const char* f : {"c/P/xa.lst", "c/P/_uro.lst", "c/P/9.lst", "c/P/10.lst", "c/P/b.lst"})
        tree.writeFile(f, "x");
    const fixture::ScopedEnv drives("QOR_DRIVES", "C=" + (tree / "c"));
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 200});
    ASSERT_FALSE(dos::changeDirectory("\\P").carry);
    SendMessage(list, LB_DIR, DDL_DIRECTORY | DDL_DRIVES, reinterpret_cast<LPARAM>("*.lst"));
    // Names are compared character by character and not as numbers, so 10.LST comes before 9.LST.
    EXPECT_EQ(allItems(list), (Items{"[..]", "[-c-]", "[_ALT]", "[1997]", "[ZIP]", "_URO.LST",
                                     "10.LST", "9.LST", "B.LST", "XA.LST"}));
}

// A directory of more listings than a 16-bit index holds: each comes once, in
// order, and LB_DIR's answer is an index of the list.
TEST(DirListLarge, ADirectoryOfSeventyThousandListingsIsListedWhole) {
    constexpr int kFiles = 70000;
    fixture::TempDir tree;
    tree.makeDir("c/VIELE");
    char name[32];
    for (int i = 0; i < kFiles; ++i) {
        // Five padded digits make alphabetical order the same as numeric order, and F00000.LST
        // already fits 8.3, so no alias replaces it.
        std::snprintf(name, sizeof name, "c/VIELE/F%05d.LST", i);
        tree.writeFile(name, "");
    }
    const fixture::ScopedEnv drives("QOR_DRIVES", "C=" + (tree / "c"));
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 200});
    ASSERT_FALSE(dos::changeDirectory("\\VIELE").carry);
    const LRESULT last = SendMessage(list, LB_DIR, DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM,
                                     reinterpret_cast<LPARAM>("*.lst"));
    EXPECT_GE(last, 0);
    EXPECT_LT(last, kFiles);
    // A 16-bit count would come out as 70000 - 65536 = 4464. Stopping here also keeps the loop
    // below from asking for items that do not exist.
    ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kFiles);
    for (int i = 0; i < kFiles; ++i) {
        std::snprintf(name, sizeof name, "F%05d.LST", i);
        ASSERT_EQ(listtest::itemText(list, i), name);
    }
}

} // namespace
