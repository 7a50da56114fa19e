// Starting a search from the main window: Enter in the search field and the
// "&OK" button, and the immediate search after a change of directory or drive.
#include "shell/search_run.h"

#include <gtest/gtest.h>

namespace {

using namespace searchtest;

class SearchHandlers : public ::testing::Test {
  protected:
    void SetUp() override {
        resetShellState();
        run.tree.writeFile("drive_C/ROOT.LST", "10 PRINT\r\n");
        run.tree.writeFile("drive_C/SUB/INNER.LST", "10 PRINT\r\n");
        run.tree.writeFile("drive_C/SUB/OTHER.LST", "10 REM\r\n");
        run.tree.writeFile("drive_D/DRIVE.LST", "10 PRINT\r\n");
    }
    void expectResults(std::vector<std::string> expected, const std::string& label) {
        script::check(
            [expected] { EXPECT_EQ(listItems(mainControl(mainWindow::resultList)), expected); },
            label);
    }
    // The first item of a list is at the top of its client area.
    void doubleClickFirstItem(int listId) { script::doubleClick(controlRef(listId), POINT{10, 5}); }
    testrun::ProgramRun run{false, true};
};

TEST_F(SearchHandlers, EnterAndTheOkButtonSearch) {
    run.reset();
    script::type("PRINT");
    script::key(VK_RETURN);
    expectResults({"ROOT.LST"}, "after Enter");
    script::step([] { SendMessage(mainControl(mainWindow::resultList), LB_RESETCONTENT, 0, 0); },
                 "empty the results");
    script::click(controlRef(mainWindow::searchButton));
    expectResults({"ROOT.LST"}, "after the button");
    script::key('O', script::Alt);
    expectResults({"ROOT.LST"}, "after Alt+O");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(SearchHandlers, ImmediateSearchAfterEveryChange) {
    run.reset("D:\\");
    script::type("PRINT");
    script::click(controlRef(mainWindow::immediateSearchBox));
    // [-c-] is the first drive: the change of drive searches C:\ at once.
    doubleClickFirstItem(mainWindow::driveList);
    expectResults({"ROOT.LST"}, "after the drive change");
    // [SUB] is the only directory of C:\.
    doubleClickFirstItem(mainWindow::directoryList);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"INNER.LST"});
            EXPECT_EQ(statusText(), "Gefunden: 1");
            EXPECT_EQ(GetFocus(), mainControl(mainWindow::resultList));
        },
        "after entering SUB");
    // With the box unchecked the results stay, though they belong to SUB.
    script::click(controlRef(mainWindow::immediateSearchBox));
    doubleClickFirstItem(mainWindow::directoryList); // [..]
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::directoryList)),
                      std::vector<std::string>{"[SUB]"});
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"INNER.LST"});
        },
        "back at the root, box unchecked");
    doubleClickFirstItem(mainWindow::driveList);
    expectResults({"INNER.LST"}, "after another drive change, box unchecked");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

} // namespace
