// A directory of 100,000 listings, 100 of which hold the string: a flat and a
// tree search each list the 100, each once, with the count. The tree is made
// once for the suite, with plain write() calls, and both searches run in one
// test (the test runner starts a process per test), so that it takes seconds.
#include "search_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <set>
#include <unistd.h>

namespace {

using namespace searchtest;

constexpr int listingCount = 100000;
constexpr int hitEvery = 1000; // 100 hits

std::string nameOf(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "L%05d.LST", i);
    return name;
}
bool isHit(int i) {
    return i % hitEvery == hitEvery / 2;
}

class ManyListings : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tree = std::make_unique<fixture::TempDir>();
        const std::string dir = tree->makeDir("c/VIELE");
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(dirFd, 0) << dir;
        const std::string hit = "10 PRINT \"treffer\"\r\n";
        const std::string miss = "10 REM\r\n";
        for (int i = 0; i < listingCount; ++i) {
            const int fd = ::openat(dirFd, nameOf(i).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0) << nameOf(i);
            const std::string& bytes = isHit(i) ? hit : miss;
            const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            ::close(fd);
            ASSERT_EQ(written, ssize_t(bytes.size()));
        }
        ::close(dirFd);
    }
    static void TearDownTestSuite() { tree.reset(); }

    static std::unique_ptr<fixture::TempDir> tree;
};

std::unique_ptr<fixture::TempDir> ManyListings::tree;

TEST_F(ManyListings, FlatAndTreeSearchListEveryHitOnce) {
    for (const bool treeSearch : {false, true}) {
        SCOPED_TRACE(treeSearch ? "tree search" : "flat search");
        resetShellState();
        testrun::ProgramRun run{false};
        const fixture::ScopedEnv drives("QOR_DRIVES", "C=" + (*tree / "c"));
        run.reset("C:\\VIELE");
        setBox(mainWindow::subdirectoriesBox, treeSearch);
        retype("PRINT");
        script::key(VK_RETURN);
        std::vector<std::string> results;
        std::string status;
        int listed = 0;
        script::check(
            [&] {
                results = listItems(mainControl(mainWindow::resultList));
                status = statusText();
                listed = int(SendMessage(mainControl(mainWindow::listingList), LB_GETCOUNT, 0, 0));
            },
            "after the search");
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(listed, listingCount);
        EXPECT_EQ(status, "Gefunden: 100");
        std::vector<std::string> expected;
        for (int i = 0; i < listingCount; ++i)
            if (isHit(i)) expected.push_back((treeSearch ? "\\VIELE\\" : "") + nameOf(i));
        EXPECT_EQ(results, expected) << "each hit once, in order";
    }
}

} // namespace
