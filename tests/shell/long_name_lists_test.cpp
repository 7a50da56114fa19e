// The directory and listing lists in long-name mode, in scripted runs of the
// real program: long names, plain 8.3 names in lower case, [..], the extents,
// entering a long-name directory, a failed long form, and the flat search by
// long names.
#include "shell/long_names.h"
#include "shell/directory_lists.h"
#include "shell/search_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

using namespace searchtest;

class LongNameLists : public ::testing::Test {
  protected:
    void SetUp() override { resetShellState(); }
    void write(const std::string& relative, const std::string& bytes = "10 PRINT\r\n") {
        run.tree.writeFile("drive_C/" + relative, bytes);
    }
    testrun::ProgramRun run{true};
};

std::string currentDirectory() {
    char buffer[68] = {};
    dos::getCurrentDirectory(0, buffer);
    return buffer;
}

// The mode is fixed at start-up by the long-name services of drive C:, not by
// those of the current drive, and decides what the directory list shows.
TEST(LongNameMode, ChosenByTheServicesOfDriveC) {
    struct Case {
        const char* label;
        bool services;
        bool withoutDriveC;
        bool mode;
        std::string toolsItem;
    } cases[] = {
        {"services on drive C:", true, false, true, "[tools]"},
        {"QOR_LFN=0", false, false, false, "[TOOLS]"},
        {"no drive C:, the current drive D: has them", true, true, false, "[TOOLS]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        resetShellState();
        testrun::ProgramRun run(c.services, true);
        std::optional<fixture::ScopedEnv> onlyD;
        if (c.withoutDriveC) onlyD.emplace("QOR_DRIVES", "D=" + run.drive('D'));
        run.tree.makeDir("drive_D/TOOLS");
        run.reset("D:\\");
        bool mode{};
        std::vector<std::string> dirs;
        mode = !c.mode;
        script::check([&] {
            mode = shellState().longNameMode;
            dirs = listItems(mainControl(mainWindow::directoryList));
        });
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(dirs, std::vector<std::string>{c.toolsItem});
    }
}

TEST_F(LongNameLists, LongNamesAtTheRootAndInADirectory) {
    run.tree.makeDir("drive_C/Projekte 1997/Alte Listings");
    run.tree.makeDir("drive_C/TOOLS");
    run.tree.makeDir("drive_C/\xC3\x9C"
                     "bersicht"); // "Übersicht": an OEM umlaut in its short name
    // More entries than the directory list shows, so that it can scroll.
    for (int i = 10; i < 25; ++i)
        run.tree.makeDir("drive_C/Projekte 1997/Z" + std::to_string(i));
    write("Test.lst");
    write(".versteckt.lst");
    ASSERT_EQ(mkfifo((run.tree / "drive_C/Pipe.lst").c_str(), 0600), 0);
    write("Projekte 1997/TEST.LST");
    run.reset();
    script::check(
        [] {
            EXPECT_TRUE(shellState().longNameMode);
            const std::vector<std::string> dirs = {"[Projekte 1997]", "[tools]",
                                                   "[\xDC"
                                                   "bersicht]"};
            EXPECT_EQ(listItems(mainControl(mainWindow::directoryList)), dirs)
                << "no [..] at the root";
            const std::vector<std::string> listings = {".versteckt.lst", "Pipe.lst", "Test.lst"};
            EXPECT_EQ(listItems(mainControl(mainWindow::listingList)), listings);
            EXPECT_EQ(extentOf(mainWindow::directoryList), widestInListFont(dirs) + 10);
            EXPECT_EQ(extentOf(mainWindow::listingList), widestInListFont(listings) + 10);
        },
        "at the root");
    // A double click on [Projekte 1997], the first item, enters it through its
    // short path.
    script::doubleClick(controlRef(mainWindow::directoryList), POINT{10, 5});
    script::check(
        [] {
            EXPECT_EQ(currentDirectory(), "PROJEK~1");
            std::vector<std::string> dirs = {"[..]", "[Alte Listings]"};
            for (int i = 10; i < 25; ++i)
                dirs.push_back("[z" + std::to_string(i) + "]");
            EXPECT_EQ(listItems(mainControl(mainWindow::directoryList)), dirs);
            EXPECT_EQ(listItems(mainControl(mainWindow::listingList)),
                      std::vector<std::string>{"test.lst"});
            dirs.erase(dirs.begin());
            EXPECT_EQ(extentOf(mainWindow::directoryList), widestInListFont(dirs) + 10)
                << "[..] is not measured";
            EXPECT_EQ(extentOf(mainWindow::listingList), widestInListFont({"test.lst"}) + 10);
        },
        "in Projekte 1997");
    // [Alte Listings] holds nothing: extents of 10.
    script::step([] { SendMessage(mainControl(mainWindow::directoryList), LB_SETTOPINDEX, 1, 0); },
                 "scroll to the second item");
    script::doubleClick(controlRef(mainWindow::directoryList), POINT{10, 5});
    script::check(
        [] {
            EXPECT_EQ(currentDirectory(), "PROJEK~1\\ALTELI~1");
            EXPECT_EQ(listItems(mainControl(mainWindow::directoryList)),
                      std::vector<std::string>{"[..]"});
            EXPECT_TRUE(listItems(mainControl(mainWindow::listingList)).empty());
            EXPECT_EQ(extentOf(mainWindow::directoryList), 10);
            EXPECT_EQ(extentOf(mainWindow::listingList), 10);
        },
        "in Alte Listings");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(LongNameLists, FlatSearchOpensListingsByTheirLongNames) {
    write("Mein Programm.lst", "10 PRINT \"Hallo\"\r\n");
    write("Gr\xC3\xBC\xC3\x9F"
          "e.lst",
          "10 PRINT \"Servus\"\r\n"); // "Grüße.lst"
    write("leer.lst", "10 REM\r\n");
    run.reset();
    script::type("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::listingList)),
                      (std::vector<std::string>{"Gr\xFC\xDF"
                                                "e.lst",
                                                "leer.lst", "Mein Programm.lst"}));
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      (std::vector<std::string>{"Gr\xFC\xDF"
                                                "e.lst",
                                                "Mein Programm.lst"}));
        },
        "after the search");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

// The fills of the long-name layout on a DOS whose long-name queries fail:
// every display name is empty.
struct Filled {
    std::vector<std::string> directories, listings;
};

Filled fillWithFailingQueries() {
    resetShellState();
    shellState().programTitle = testrun::mainTitle;
    shellState().listFont = fontFromSpec("MS Sans Serif, 8,f2");
    buildMainWindow(true);
    shellState().longNameMode = true;
    fillDirectoryAndListingLists();
    Filled filled;
    filled.directories = listItems(mainControl(mainWindow::directoryList));
    filled.listings = listItems(mainControl(mainWindow::listingList));
    closeWindow(mainWindow::number);
    deleteFont(shellState().listFont);
    return filled;
}

TEST(LongNameListsFailing, FailedLongFormGivesEmptyEntries) {
    testrun::ProgramRun run(false); // QOR_LFN=0: the queries fail
    run.tree.writeFile("drive_C/SUB/INNER/X.LST", "x");
    run.tree.writeFile("drive_C/SUB/A.LST", "x");
    run.tree.writeFile("drive_C/SUB/B.LST", "x");
    run.reset("C:\\SUB");
    Filled filled;
    EXPECT_EQ(run.run([&] { filled = fillWithFailingQueries(); }), 0);
    // An entry without a name sorts as the empty name: before the parent.
    EXPECT_EQ(filled.directories, (std::vector<std::string>{"[]", "[..]"}));
    EXPECT_EQ(filled.listings, (std::vector<std::string>{"", ""}));
}

} // namespace
