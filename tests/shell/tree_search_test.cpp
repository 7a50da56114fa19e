// The tree search in scripted runs of the real program: paths from the drive's
// root, what is walked and what is skipped, trees of any depth, an unreadable
// listing, and the windows kept painted meanwhile.
#include "fixture/fixture.h"
#include "platform/dos/testing.h"
#include "shell/search_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace searchtest;

class TreeWalk : public ::testing::Test {
  protected:
    void SetUp() override { resetShellState(); }
    void write(const std::string& relative, const std::string& bytes = "10 PRINT\r\n") {
        run.tree.writeFile("drive_C/" + relative, bytes);
    }
    // Types the string and starts a tree search with Enter.
    void treeSearch(const std::string& text) {
        setBox(mainWindow::subdirectoriesBox, true);
        retype(text);
        script::key(VK_RETURN);
    }
    void expectResults(std::vector<std::string> expected, const std::string& label) {
        script::check(
            [expected] {
                EXPECT_EQ(listItems(mainControl(mainWindow::resultList)), expected);
                EXPECT_EQ(statusText(), "Gefunden: " + std::to_string(expected.size()));
            },
            label);
    }
    testrun::ProgramRun run{false};
};

TEST_F(TreeWalk, PathsFromTheRootAndWhatIsSkipped) {
    write("DEMO.LST");
    write("PROJEKT/DEMO.LST");
    write("PROJEKT/LISTINGS/TIEF.LST");
    write("PROJEKT/OHNE.LST", "10 REM\r\n");
    write("SAMPLE.LST/INNER.LST"); // a directory that matches the mask
    write(".HIDDEN.LST");          // a hidden listing
    write(".VERSTECKT/IN.LST");    // inside a hidden directory
    ASSERT_EQ(mkfifo((run.tree / "drive_C/PIPE.LST").c_str(), 0600), 0); // a system file
    ASSERT_EQ(
        symlink((run.tree / "drive_C/PROJEKT").c_str(), (run.tree / "drive_C/VERWEIS").c_str()),
        0);            // a link to a directory is a system directory
    write("TEXT.TXT"); // not a listing
    run.reset();
    treeSearch("PRINT");
    expectResults({"\\DEMO.LST", "\\PROJEKT\\DEMO.LST", "\\PROJEKT\\LISTINGS\\TIEF.LST",
                   "\\SAMPLE.LST\\INNER.LST"},
                  "from the root");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(TreeWalk, LinksToTheRootAndLoopsOfLinksAreNotWalked) {
    write("A.LST");
    write("SUB/B.LST");
    const std::string c = run.tree / "drive_C";
    ASSERT_EQ(symlink("/", (c + "/WURZEL").c_str()), 0);         // out of the drive
    ASSERT_EQ(symlink(c.c_str(), (c + "/SUB/OBEN").c_str()), 0); // back to its root
    ASSERT_EQ(symlink("..", (c + "/SUB/HOCH").c_str()), 0);
    ASSERT_EQ(symlink("KREIS2", (c + "/KREIS1").c_str()), 0);
    ASSERT_EQ(symlink("KREIS1", (c + "/KREIS2").c_str()), 0);
    run.reset();
    treeSearch("PRINT");
    expectResults({"\\A.LST", "\\SUB\\B.LST"}, "the tree's own listings, once each");
    script::key(VK_ESCAPE);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "")
        << "links are not passed over, just not walked";
}

TEST_F(TreeWalk, EveryListingIsFoundAfterTheSubdirectories) {
    // Each level resumes its own directory search after a subdirectory was
    // walked: every listing of every level is found, started in a subdirectory.
    std::vector<std::string> expected;
    for (const char* dir : {"", "A/", "A/B/", "C/"}) {
        for (int i = 0; i < 6; ++i) {
            const std::string name = std::string(dir) + "L" + std::to_string(i) + ".LST";
            write("START/" + name);
            std::string path = "\\START\\" + name;
            std::replace(path.begin(), path.end(), '/', '\\');
            expected.push_back(path);
        }
    }
    std::sort(expected.begin(), expected.end());
    run.reset("C:\\START");
    treeSearch("PRINT");
    expectResults(expected, "all found");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

std::string nested(int levels) {
    std::string path;
    for (int i = 1; i <= levels; ++i)
        path += "D" + std::to_string(i) + "/";
    return path;
}

TEST_F(TreeWalk, FifteenLevelsAreWalked) {
    write(nested(15) + "TIEF.LST");
    run.reset();
    treeSearch("PRINT");
    std::string path = "\\" + nested(15) + "TIEF.LST";
    std::replace(path.begin(), path.end(), '/', '\\');
    expectResults({path}, "fifteen levels");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(TreeWalk, DeeperTreesAreWalkedToTheBottom) {
    write("OBEN.LST");
    write(nested(16) + "SECHZEHN.LST");
    write(nested(30) + "DREISSIG.LST");
    run.reset();
    treeSearch("PRINT");
    std::string sixteen = "\\" + nested(16) + "SECHZEHN.LST";
    std::string thirty = "\\" + nested(30) + "DREISSIG.LST";
    std::replace(sixteen.begin(), sixteen.end(), '/', '\\');
    std::replace(thirty.begin(), thirty.end(), '/', '\\');
    expectResults({thirty, sixteen, "\\OBEN.LST"}, "every level");
    script::key(VK_ESCAPE);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(TreeWalk, AnUnreadableListingIsPassedOverAndTheWalkGoesOn) {
    write("A.LST");
    write("SUB/BAD.LST");
    write("SUB/C.LST");
    run.reset();
    dos::failOpen("BAD.LST");
    treeSearch("PRINT");
    expectResults({"\\A.LST", "\\SUB\\C.LST"}, "the others found");
    script::check([] { EXPECT_EQ(visibleSurfaces(), 1) << "no box"; }, "no box");
    script::key(VK_ESCAPE);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.run(shellMain), 0);
    dos::failOpen(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "qor-suchmaschine: C:\\SUB\\BAD.LST: Permission denied\n");
}

TEST_F(TreeWalk, ThreePollsBeforeEachListing) {
    // Steps marked atPoll run one per poll. Each records how many bytes of
    // listings were read so far: with 8-byte listings that never hit, the
    // value tells how many listings were scanned when that poll came. On one
    // thread, where each listing is read before the next poll.
    const fixture::ScopedEnv oneThread("QOR_THREADS", "1");
    constexpr int listings = 6;
    constexpr std::uint64_t size = 8;
    for (int i = 0; i < listings; ++i)
        write("L" + std::to_string(i) + ".LST", "10 REM\r\n");
    run.reset();
    setBox(mainWindow::subdirectoriesBox, true);
    auto start = std::make_shared<std::uint64_t>(0);
    script::check([start] { *start = dos::bytesReadCount(); }, "before the search");
    script::type("PRINT");
    script::key(VK_RETURN);
    auto seen = std::make_shared<std::vector<std::uint64_t>>();
    // Three polls also before the directory is searched.
    for (int i = 0; i < 3 * listings + 20; ++i)
        script::check([seen, start] { seen->push_back((dos::bytesReadCount() - *start) / size); },
                      "poll", true);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    // Listing k is scanned after the three polls that saw k listings done;
    // the polls that saw 0 include the drain before the walk.
    for (std::uint64_t k = 1; k < std::uint64_t(listings); ++k)
        EXPECT_EQ(std::count(seen->begin(), seen->end(), k), 3) << "before listing " << k;
    EXPECT_GE(std::count(seen->begin(), seen->end(), 0u), 3);
}

TEST_F(TreeWalk, WindowsArePaintedDuringTheWalk) {
    for (int i = 0; i < 40; ++i)
        write("L" + std::to_string(i) + ".LST", "10 REM\r\n");
    run.reset();
    treeSearch("PRINT");
    // The main window is disabled while the walk runs: a part of it made
    // invalid then is painted again by the polls between listings.
    auto invalidated = std::make_shared<int>(0);
    auto paintedAgain = std::make_shared<int>(0);
    for (int i = 0; i < 20; ++i) {
        script::check(
            [invalidated, paintedAgain] {
                const HWND main = windowHandle(mainWindow::number);
                if (IsWindowEnabled(main)) return; // not walking yet (or any more)
                RECT r{};
                if (*invalidated && !GetUpdateRect(main, &r, FALSE)) ++*paintedAgain;
                InvalidateRect(main, nullptr, TRUE);
                ++*invalidated;
            },
            "invalidate while walking", true);
    }
    script::check(
        [invalidated, paintedAgain] {
            EXPECT_GT(*invalidated, 1);
            EXPECT_GT(*paintedAgain, 0);
            EXPECT_EQ(statusText(), "Gefunden: 0");
        },
        "afterwards");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

} // namespace
