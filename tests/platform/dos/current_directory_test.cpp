// The current directory when the host says no: a directory the user may not
// enter, and a current directory removed under the program.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dostest::currentDirectory;
using dostest::DosTree;
using dostest::pathName;
using Names = std::vector<std::string>;

class CurrentDirectory : public DosTree {};

TEST_F(CurrentDirectory, ADirectoryTheUserMayNotEnterIsRefusedWithAccessDenied) {
    struct Case {
        const char* name;
        mode_t mode;
        std::uint16_t result; // 0: entered
    } cases[] = {
        {"OPEN", 0755, 0},
        {"NOSEARCH", 0744, dos::ERROR_ACCESS_DENIED}, // may list it, not enter it
        {"NOREAD", 0711, dos::ERROR_ACCESS_DENIED},   // may pass through, not list it
        {"CLOSED", 0700, dos::ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        tree.writeFile(std::string(c.name) + "/X.LST", "x");
        ASSERT_EQ(::chmod((tree / c.name).c_str(), c.mode), 0);
    }
    tree.makeDir("START");
    fixture::openForOthers(tree);
    // Root may enter everything, so the check runs as an ordinary user.
    for (const auto& c : cases) {
        const std::string path = std::string("C:\\") + c.name;
        int result = fixture::runUnprivileged([&] {
            dos::resetDos();
            if (dos::changeDirectory("C:\\START").carry) return 100;
            dos::Regs r = dos::changeDirectory(path.c_str());
            if (!r.carry) return currentDirectory() == c.name ? 0 : 101;
            // A refused change leaves the current directory as it was.
            return currentDirectory() == "START" ? int(r.ax) : 102;
        });
        EXPECT_EQ(result, c.result) << c.name;
    }
}

class Vanished : public CurrentDirectory {
  protected:
    void SetUp() override {
        CurrentDirectory::SetUp();
        tree.writeFile("A/A.LST", "a");
        tree.writeFile("A/B/C/C.LST", "c");
        dos::resetDos();
        ASSERT_FALSE(dos::changeDirectory("C:\\A\\B\\C").carry);
        fixture::removeTree(tree / "A/B");
    }
};

TEST_F(Vanished, GetCurrentDirectoryStillNamesIt) {
    EXPECT_EQ(currentDirectory(), "A\\B\\C");
    // Made again, it is the current directory again.
    tree.writeFile("A/B/C/NEU.LST", "neu");
    EXPECT_EQ(currentDirectory(), "A\\B\\C");
    EXPECT_EQ(findAll("*.LST", 0), Names{"NEU.LST"});
}

TEST_F(Vanished, ItHoldsNothingButItsDotEntries) {
    std::uint16_t last = 0;
    EXPECT_EQ(findAll("*.*", 0x10, &last), (Names{".", ".."}));
    EXPECT_EQ(last, dos::ERROR_NO_MORE_FILES);
    EXPECT_EQ(findAll("*.LST", 0, &last), Names{});
    EXPECT_EQ(last, dos::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(findAll("*.*", 0x17, &last), (Names{".", ".."}));
    EXPECT_FALSE(findOne("C.LST", 0x17));
    dos::Regs open = dos::openFile("C.LST", 0);
    EXPECT_TRUE(open.carry);
    EXPECT_EQ(open.ax, dos::ERROR_FILE_NOT_FOUND);
    // The tree walk asks by the path from the root: nothing to search there.
    dos::Regs walk = dos::findFirst("\\A\\B\\C\\*.*", 0x10);
    EXPECT_TRUE(walk.carry);
    EXPECT_EQ(walk.ax, dos::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(findAll("\\*.*", 0x10), (Names{"A"})); // the root is not searched in its place
}

TEST_F(Vanished, DotDotLeadsToTheNearestDirectoryThatStillExists) {
    EXPECT_EQ(pathName("..", 1), "C:\\A");
    EXPECT_EQ(pathName(".", 1), "<error 3>");
    EXPECT_EQ(pathName("X", 1), "<error 2>");
    EXPECT_EQ(dos::changeDirectory(".").ax, dos::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(currentDirectory(), "A\\B\\C");
    ASSERT_FALSE(dos::changeDirectory("..").carry);
    EXPECT_EQ(currentDirectory(), "A");
    EXPECT_EQ(findAll("*.LST", 0), Names{"A.LST"});
    // From a vanished directory "..\.." goes one further up.
    ASSERT_FALSE(dos::changeDirectory("C:\\A").carry);
    tree.writeFile("A/B/C/C.LST", "c");
    ASSERT_FALSE(dos::changeDirectory("B\\C").carry);
    fixture::removeTree(tree / "A/B");
    ASSERT_FALSE(dos::changeDirectory("..\\..").carry);
    EXPECT_EQ(currentDirectory(), "");
}

TEST_F(Vanished, AFileInPlaceOfTheDirectoryIsNoDirectory) {
    tree.writeFile("A/B", "now a file");
    EXPECT_EQ(currentDirectory(), "A\\B\\C");
    EXPECT_EQ(findAll("*.*", 0x10), (Names{".", ".."}));
    EXPECT_EQ(pathName("..", 1), "C:\\A");
}

} // namespace
