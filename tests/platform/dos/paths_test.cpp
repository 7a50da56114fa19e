// Paths through the drive map, and the current drive and directory of each drive.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace {

using dostest::currentDirectory;
using dostest::DosTree;

// Every test starts with C: and D: on the sibling directories c and d and with outside.lst next to
// them, in no drive. A path that climbed out of its drive would therefore find a real file, so a
// result of none shows that the climb was stopped and not merely that nothing was there.
class Paths : public DosTree {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        tree.writeFile("c/DIR/FILE.LST", "in dir");
        tree.writeFile("c/DIR/SUB/DEEP.LST", "deep");
        tree.writeFile("c/TOP.LST", "top");
        tree.writeFile("d/DATA/D.LST", "d");
        tree.writeFile("outside.lst", "outside");
        mapDrives("C=" + (tree / "c") + ",D=" + (tree / "d"));
    }
    std::string host(const char* dosPath) { return dos::hostPath(dosPath).value_or("<none>"); }
};

// The current directory is set first because the relative and drive-relative cases count from
// C:\DIR. In C:\DIR\SUB\..\..\..\TOP.LST the first two steps up reach the root and the third stays
// there, which leaves c/TOP.LST.
TEST_F(Paths, PathFormsResolveInsideTheirDrive) {
    ASSERT_FALSE(dos::changeDirectory("C:\\DIR").carry);
    struct Case {
        const char* dosPath;
        const char* hostBelowTree; // "" for none
    } cases[] = {
        {"C:\\DIR\\FILE.LST", "c/DIR/FILE.LST"},
        {"c:\\dir\\file.lst", "c/DIR/FILE.LST"},
        {"C:/DIR/SUB/DEEP.LST", "c/DIR/SUB/DEEP.LST"},
        {"\\TOP.LST", "c/TOP.LST"},     // from the current drive's root
        {"FILE.LST", "c/DIR/FILE.LST"}, // relative to the current directory
        {"SUB\\DEEP.LST", "c/DIR/SUB/DEEP.LST"},
        {"..\\TOP.LST", "c/TOP.LST"},
        {".\\FILE.LST", "c/DIR/FILE.LST"},
        {"C:FILE.LST", "c/DIR/FILE.LST"},     // drive-relative
        {"C:\\..\\..\\TOP.LST", "c/TOP.LST"}, // .. at the root stays there
        {"..\\..\\..\\..\\OUTSIDE.LST", ""},
        {"C:\\DIR\\SUB\\..\\..\\..\\TOP.LST", "c/TOP.LST"},
        {"D:\\DATA\\D.LST", "d/DATA/D.LST"},
        {"D:\\..\\OUTSIDE.LST", ""},
        {"C:\\DIR\\FILE.LST\\X", ""},
        {"Q:\\TOP.LST", ""},
        {"C:\\DIR", "c/DIR"},
        {"C:\\", "c"},
    };
    for (const auto& c : cases) {
        std::string expected = *c.hostBelowTree ? tree / c.hostBelowTree : "<none>";
        EXPECT_EQ(host(c.dosPath), expected) << c.dosPath;
    }
}

TEST_F(Paths, LinksInsideAreFollowedButDotDotStaysInsideTheDrive) {
    // The link targets are relative, so the host resolves them from c, the directory that holds
    // the links.
    ASSERT_EQ(::symlink("DIR/FILE.LST", (tree / "c/IN.LST").c_str()), 0);
    ASSERT_EQ(::symlink("DIR/SUB", (tree / "c/DOWN").c_str()), 0);
    ASSERT_EQ(::symlink("LOOP", (tree / "c/LOOP").c_str()), 0);
    dos::resetDos();
    EXPECT_EQ(host("C:\\IN.LST"), tree / "c/IN.LST"); // a file link leads where it points
    dos::Regs open = dos::openFile("C:\\IN.LST", 0);
    ASSERT_FALSE(open.carry);
    char buffer[16] = {};
    // The 6 is the length of "in dir", the text of the link's target. The buffer starts zeroed, so
    // these bytes are already terminated for the string comparison below.
    EXPECT_EQ(dos::readFile(open.ax, buffer, sizeof buffer).ax, 6);
    EXPECT_STREQ(buffer, "in dir");
    dos::closeFile(open.ax);
    // The DOS path is taken apart inside the drive: DOWN\.. is the root again.
    EXPECT_EQ(host("C:\\DOWN\\DEEP.LST"), tree / "c/DOWN/DEEP.LST");
    // Left to the host, DOWN/.. would be the parent of the link's target, c/DIR, which has no
    // TOP.LST. Only taking the DOS path apart first gives c/TOP.LST.
    EXPECT_EQ(host("C:\\DOWN\\..\\TOP.LST"), tree / "c/TOP.LST");
    EXPECT_EQ(host("C:\\LOOP\\X"), "<none>"); // a link to itself is no directory
    EXPECT_TRUE(dos::openFile("C:\\LOOP", 0).carry);
}

TEST_F(Paths, EachDriveKeepsItsOwnCurrentDirectory) {
    EXPECT_EQ(dos::driveLetters(), "CD");
    // Two numberings meet in this test: the current drive and selectDisk count from A: as 0, so C:
    // is 2 and D: is 3, while currentDirectory counts from A: as 1, so D: is 4.
    EXPECT_EQ(dos::getCurrentDrive().ax, 2); // C:, the process works outside both drives
    ASSERT_FALSE(dos::changeDirectory("\\DIR\\SUB").carry);
    EXPECT_EQ(currentDirectory(), "DIR\\SUB");

    dos::selectDisk(3);
    EXPECT_EQ(dos::getCurrentDrive().ax, 3);
    EXPECT_EQ(currentDirectory(), "");
    ASSERT_FALSE(dos::changeDirectory("DATA").carry);
    EXPECT_EQ(currentDirectory(), "DATA");

    dos::selectDisk(2);
    EXPECT_EQ(currentDirectory(), "DIR\\SUB");
    EXPECT_EQ(currentDirectory(4), "DATA"); // drive D: by number
    EXPECT_EQ(host("DEEP.LST"), tree / "c/DIR/SUB/DEEP.LST");
    EXPECT_EQ(host("D:D.LST"), tree / "d/DATA/D.LST");

    // Changing the directory of another drive leaves the current drive alone.
    ASSERT_FALSE(dos::changeDirectory("D:\\").carry);
    EXPECT_EQ(dos::getCurrentDrive().ax, 2);
    EXPECT_EQ(currentDirectory(4), "");
}

TEST_F(Paths, SelectingAnUnknownDriveChangesNothing) {
    dos::Regs r = dos::selectDisk(25); // Z:
    EXPECT_FALSE(r.carry);
    // Selecting never sets carry here. The answer is a drive count, at least 4 to reach D:, so a
    // caller learns of a refused drive only by asking for the current one.
    EXPECT_GE(r.ax, 4);
    EXPECT_EQ(dos::getCurrentDrive().ax, 2);
    char buffer[64];
    // Z: again, 26 in the numbering that starts at 1; here the unknown drive is reported as an
    // error.
    r = dos::getCurrentDirectory(26, buffer);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_INVALID_DRIVE);
}

TEST_F(Paths, ChangeDirectoryFailsWithPathNotFound) {
    // Starting below the root gives the check after the loop its meaning: a failure that fell back
    // to the root would show as an empty directory.
    ASSERT_FALSE(dos::changeDirectory("DIR").carry);
    // A missing name, a file in place of a directory, an empty path, an unmapped drive and a
    // missing parent all give the same error code.
    for (const char* bad : {"NOPE", "C:\\DIR\\FILE.LST", "", "Q:\\", "\\NOPE\\DIR"}) {
        dos::Regs r = dos::changeDirectory(bad);
        EXPECT_TRUE(r.carry) << bad;
        EXPECT_EQ(r.ax, dos::ERROR_PATH_NOT_FOUND) << bad;
    }
    EXPECT_TRUE(dos::changeDirectory(nullptr).carry);
    EXPECT_EQ(currentDirectory(), "DIR"); // unchanged by the failures
    ASSERT_FALSE(dos::changeDirectory("..").carry);
    EXPECT_EQ(currentDirectory(), "");
    ASSERT_FALSE(dos::changeDirectory("..").carry); // at the root: stays
    EXPECT_EQ(currentDirectory(), "");
}

TEST_F(Paths, TheCurrentDirectoryIsGivenByItsShortNames) {
    tree.makeDir("c/Projekte 1997/Neue Listings");
    ASSERT_FALSE(dos::changeDirectory("C:\\Projekte 1997\\neue listings").carry);
    // The long names were entered in mixed case, yet the short forms come back: blanks dropped,
    // six characters kept, then ~1.
    EXPECT_EQ(currentDirectory(), "PROJEK~1\\NEUELI~1");
    // A directory too deep for the 64 bytes DOS keeps cannot be entered.
    std::string deep = "c";
    // Eight names of eight characters and seven backslashes make 71 characters, more than the 63
    // that fit beside the terminating zero.
    for (int i = 0; i < 8; ++i)
        deep += "/DIRNAME" + std::to_string(i);
    tree.makeDir(deep);
    dos::Regs r = dos::changeDirectory(
        "\\DIRNAME0\\DIRNAME1\\DIRNAME2\\DIRNAME3\\DIRNAME4\\DIRNAME5\\DIRNAME6\\DIRNAME7");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(currentDirectory(), "PROJEK~1\\NEUELI~1");
}

// Works in another directory for one test and goes back afterwards.
struct WorkingDirectory {
    explicit WorkingDirectory(const std::string& path) {
        // An empty saved path means there is no place to go back to, and the destructor then
        // leaves the directory as it is.
        if (!::getcwd(saved, sizeof saved)) saved[0] = '\0';
        // A constructor cannot return a failure, so the test has to check this flag before it
        // relies on the directory.
        entered = ::chdir(path.c_str()) == 0;
    }
    ~WorkingDirectory() {
        // Later tests in this process would run in the wrong directory, and a destructor has no
        // way to report that, so the run ends here.
        if (saved[0] && ::chdir(saved) != 0) std::abort();
    }
    char saved[PATH_MAX];
    bool entered = false;
};

TEST_F(Paths, TheStartingPlaceComesFromTheProcessDirectory) {
    tree.makeDir("d/DATA/Tief drin");
    // This must come before the drives are mapped, since the mapping takes the starting drive and
    // directory from the process directory.
    WorkingDirectory there(tree / "d/DATA/Tief drin");
    ASSERT_TRUE(there.entered);
    // Nested roots: the deepest one that holds the directory wins.
    mapDrives("C=" + tree.path() + ",D=" + (tree / "d"));
    // Both roots hold the process directory, the tree as C: and its d as D:. The deeper root wins,
    // which gives drive 3, and C: starts at its own root.
    EXPECT_EQ(dos::getCurrentDrive().ax, 3);
    EXPECT_EQ(currentDirectory(), "DATA\\TIEFDR~1");
    EXPECT_EQ(currentDirectory(3), "");
}

TEST_F(Paths, TheMapComesFromTheEnvironment) {
    // A map without a usable entry falls back to C: alone. Lower-case letters and blanks around an
    // entry are accepted, the letters come back in alphabetical order, and a repeated letter, a
    // digit, a missing letter or an empty root adds no drive.
    struct Case {
        std::string map;
        std::string letters;
    } cases[] = {
        {"", "C"},
        {"garbage", "C"},
        {"d=" + tree.path() + ", C = " + tree.path(), "CD"},
        {"E=" + tree.path() + ",E=/,1=/,=/,F=", "E"},
    };
    for (const auto& c : cases) {
        mapDrives(c.map);
        EXPECT_EQ(dos::driveLetters(), c.letters) << c.map;
    }
    // The reset makes the services read the environment again, now without the variable.
    env.clear();
    dos::resetDos(); // no QOR_DRIVES at all: C: is the host root
    EXPECT_EQ(dos::driveLetters(), "C");
    EXPECT_EQ(dos::hostPath("C:\\").value_or(""), "/");
}

TEST_F(Paths, HostPathsMapBackToDosPaths) {
    tree.makeDir("c/Projekte 1997");
    EXPECT_EQ(dos::dosPathOf((tree / "c/Projekte 1997").c_str()).value_or(""), "C:\\PROJEK~1");
    EXPECT_EQ(dos::dosPathOf((tree / "c/DIR/FILE.LST").c_str()).value_or(""), "C:\\DIR\\FILE.LST");
    // A drive's root keeps its closing backslash, while the directories above are given without
    // one.
    EXPECT_EQ(dos::dosPathOf((tree / "c").c_str()).value_or(""), "C:\\");
    EXPECT_EQ(dos::dosPathOf((tree / "d/DATA").c_str()).value_or(""), "D:\\DATA");
    // A host path has no DOS form when it lies outside both drives, does not exist or is not
    // absolute.
    EXPECT_FALSE(dos::dosPathOf((tree / "outside.lst").c_str()));
    EXPECT_FALSE(dos::dosPathOf((tree / "c/missing").c_str()));
    EXPECT_FALSE(dos::dosPathOf("relative"));
}

} // namespace
