// The handlers that hand over to the search and the viewer: the search
// button, Enter and Alt+O; the view button; the search again after a change
// of directory or drive while immediate search is on; long-name directories.
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using testrun::controlRef;
using testrun::doubleClickItem;
using testrun::listItems;
using testrun::mainControl;
using testrun::mainHandle;

// Checks that the controls and keys of the main window reach the search and the viewer, by playing
// scripted input into the real program. Values are copied out of the windows inside script::check
// and judged after run.run returns, because the windows are gone by then. Tests that cover several
// cases build a new ProgramRun in each round of the loop, so every case has its own drive and its
// own script.
TEST(SearchDispatch, SearchButtonEnterAndAltOStartASearch) {
    enum class Start { Button, Enter, AltO };
    for (Start start : {Start::Button, Start::Enter, Start::AltO}) {
        SCOPED_TRACE(int(start));
        testrun::ProgramRun run;
        run.tree.writeFile("drive_C/EINS.LST", "PRINT 1\r\n");
        run.reset();
        testrun::BoxSeen refusal;
        switch (start) {
        case Start::Button: script::click(controlRef(mainWindow::searchButton)); break;
        case Start::Enter: script::key(VK_RETURN); break;
        case Start::AltO: script::key('O', script::Alt); break;
        }
        // An empty search field: the search refuses with its box.
        testrun::answerBox("QOR-Suchmaschine 2.0", &refusal);
        // The search may have been started from the button, so the click makes sure that the typed
        // text lands in the search field.
        script::click(controlRef(mainWindow::searchField));
        script::type("PRINT");
        script::key(VK_RETURN);
        std::string status;
        std::vector<std::string> results;
        script::check(
            [&] {
                status = script::textOf(mainControl(mainWindow::statusLine));
                results = listItems(mainControl(mainWindow::resultList));
            },
            "after the search");
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        // The box is the proof that the start itself worked: a click or key that reached no search
        // would have brought up no refusal.
        EXPECT_TRUE(refusal.found);
        EXPECT_EQ(refusal.text, "Nach NICHTS suche ich nicht!");
        EXPECT_EQ(status, "Gefunden: 1");
        EXPECT_EQ(results, (std::vector<std::string>{"EINS.LST"}));
    }
}

TEST(ViewDispatch, TheViewButtonOpensTheViewerOnAnExistingSelectedResult) {
    enum class Case { Existing, Gone, NothingSelected };
    for (Case c : {Case::Existing, Case::Gone, Case::NothingSelected}) {
        SCOPED_TRACE(int(c));
        testrun::ProgramRun run;
        // The host path is kept so that a step can delete the file behind the program's back.
        const std::string host = run.tree.writeFile("drive_C/EINS.LST", "REM eins\r\nPRINT 1\r\n");
        run.reset();
        script::type("PRINT");
        script::key(VK_RETURN); // the search selects its first result
        // Deleted after the search, so the result list still names the file and keeps it selected
        // when the view button is clicked.
        if (c == Case::Gone) script::step([host] { std::remove(host.c_str()); }, "file gone");
        if (c == Case::NothingSelected) {
            script::step(
                [] {
                    // An index of -1 clears the selection of a list box, which the search had set
                    // to its first result.
                    SendMessage(mainControl(mainWindow::resultList), LB_SETCURSEL, WPARAM(-1), 0);
                },
                "no selection");
        }
        script::click(controlRef(mainWindow::viewButton));
        bool viewerOpen = false;
        viewerOpen = false;
        // The viewer's title is made of the search string and the file name, so finding this
        // window also shows that both were handed over.
        const std::string title = "Suche von PRINT in der Datei EINS.LST";
        script::check([&, title] { viewerOpen = script::findTopLevel(title) != 0; }, "viewer?");
        // An open viewer would receive the Esc meant for the main window, so it has to be closed
        // first; in the other two cases there is nothing to close.
        if (c == Case::Existing) script::closeBox(script::topLevel(title));
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(viewerOpen, c == Case::Existing);
        // The name is recorded for the vanished file as well, so it is stored whether or not the
        // viewer opens.
        EXPECT_EQ(shellState().currentListing, c == Case::NothingSelected ? "" : "EINS.LST");
    }
}

TEST(ImmediateSearch, AChangeOfDirectoryOrDriveSearchesAgainOnlyWhenChecked) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        // The second argument provides drive D, without which the drive list has no [-d-] to
        // click.
        testrun::ProgramRun run(false, true);
        // The three places hold differently named files that all contain PRINT, so the result list
        // tells where the last search ran.
        run.tree.writeFile("drive_C/OBEN.LST", "PRINT 1\r\n");
        run.tree.writeFile("drive_C/SUB/UNTEN.LST", "PRINT 2\r\n");
        run.tree.writeFile("drive_D/DRUEBEN.LST", "PRINT 3\r\n");
        run.reset();
        std::vector<std::string> afterSearch, afterDirectory, afterDrive;
        script::type("PRINT");
        script::key(VK_RETURN);
        script::check([&] { afterSearch = listItems(mainControl(mainWindow::resultList)); },
                      "searched");
        // Checked after the first search, so both rounds start from the same results and differ
        // only in what the changes of place do.
        if (immediate) script::click(controlRef(mainWindow::immediateSearchBox));
        doubleClickItem(mainWindow::directoryList, "[SUB]");
        script::check([&] { afterDirectory = listItems(mainControl(mainWindow::resultList)); },
                      "dir");
        doubleClickItem(mainWindow::driveList, "[-d-]");
        script::check([&] { afterDrive = listItems(mainControl(mainWindow::resultList)); },
                      "drive");
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(afterSearch, (std::vector<std::string>{"OBEN.LST"}));
        if (immediate) {
            EXPECT_EQ(afterDirectory, (std::vector<std::string>{"UNTEN.LST"}));
            EXPECT_EQ(afterDrive, (std::vector<std::string>{"DRUEBEN.LST"}));
        } else {
            // The results of the last search stay, although they belong elsewhere.
            EXPECT_EQ(afterDirectory, afterSearch);
            EXPECT_EQ(afterDrive, afterSearch);
        }
    }
}

TEST(LongNames, ADirectoryWithALongNameIsEnteredThroughItsShortForm) {
    // Long-name mode is on, so the lists show names as they are on disk, in mixed case and with
    // blanks.
    testrun::ProgramRun run(true);
    run.tree.writeFile("drive_C/Beispiele 1997/Zahlen raten.lst", "PRINT 1\r\n");
    run.tree.makeDir("drive_C/Beispiele 1997/Alte Sachen");
    run.reset();
    std::vector<std::string> directories, listings, drives;
    std::string directory;
    bool longMode = false;
    script::check([&] { longMode = shellState().longNameMode; }, "mode");
    doubleClickItem(mainWindow::directoryList, "[Beispiele 1997]");
    script::check(
        [&] {
            // Read while the program runs, since the directory in question is the one it has
            // changed to.
            directory = testrun::currentDirectory();
            directories = listItems(mainControl(mainWindow::directoryList));
            listings = listItems(mainControl(mainWindow::listingList));
            drives = listItems(mainControl(mainWindow::driveList));
        },
        "inside");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    // The names expected below hold in long-name mode alone, so the test stops here if the mode
    // was not on.
    ASSERT_TRUE(longMode);
    // The list was clicked at the long name, but the directory entered is the short form: six
    // letters in capitals, then ~1. The lists inside still show long names.
    EXPECT_EQ(directory, "C:\\BEISPI~1");
    EXPECT_EQ(directories, (std::vector<std::string>{"[..]", "[Alte Sachen]"}));
    EXPECT_EQ(listings, (std::vector<std::string>{"Zahlen raten.lst"}));
    EXPECT_EQ(drives, (std::vector<std::string>{"[-c-]"}));
}

} // namespace
