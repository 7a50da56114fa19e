// A current directory that another program removed: a tree search finds
// nothing there and does not walk the drive's root instead, the lists refilled
// there hold only [..], and [..] leads to the directory above that still
// exists. In both layouts.
#include "fixture/fixture.h"
#include "search_run.h"

#include <gtest/gtest.h>

namespace {

using namespace searchtest;

class VanishedDirectory : public ::testing::TestWithParam<bool> {};

TEST_P(VanishedDirectory, NothingIsFoundThereAndDotDotLeadsUp) {
    testrun::ProgramRun run{GetParam()};
    run.tree.writeFile("drive_C/OBEN.LST", "10 PRINT\r\n");
    run.tree.writeFile("drive_C/A/MITTE.LST", "10 PRINT\r\n");
    run.tree.writeFile("drive_C/A/WEG/UNTEN/WEG.LST", "10 PRINT\r\n");
    run.reset("C:\\A\\WEG");
    const std::string gone = (run.tree / "drive_C/A/WEG");
    script::step([gone] { fixture::removeTree(gone); }, "another program removes the directory");
    setBox(mainWindow::subdirectoriesBox, true);
    retype("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)), std::vector<std::string>{});
            EXPECT_EQ(statusText(), "Gefunden: 0");
            EXPECT_EQ(testrun::currentDirectory(), "C:\\A\\WEG");
        },
        "nothing found where nothing is");
    // Selecting the drive again refills the lists for the vanished directory.
    testrun::doubleClickItem(mainWindow::driveList, "[-c-]");
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::directoryList)),
                      std::vector<std::string>{"[..]"});
            EXPECT_EQ(listItems(mainControl(mainWindow::listingList)), std::vector<std::string>{});
        },
        "refilled there");
    testrun::doubleClickItem(mainWindow::directoryList, "[..]");
    script::check(
        [] {
            EXPECT_EQ(testrun::currentDirectory(), "C:\\A");
            const auto listings = listItems(mainControl(mainWindow::listingList));
            ASSERT_EQ(listings.size(), 1u);
            EXPECT_TRUE(listings[0] == "MITTE.LST" || listings[0] == "mitte.lst") << listings[0];
        },
        "one up");
    script::key(VK_ESCAPE);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run.run(shellMain), 0);
    // The walk could not search its start, and says so.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "qor-suchmaschine: C:\\A\\WEG: No such file or directory\n");
}

INSTANTIATE_TEST_SUITE_P(Layouts, VanishedDirectory, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "LongNames" : "ShortNames";
                         });

} // namespace
