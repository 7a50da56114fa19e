// The dispatch table and the directory and drive handlers.
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testrun::clickItem;
using testrun::controlRef;
using testrun::currentDirectory;
using testrun::doubleClickItem;
using testrun::listItems;
using testrun::mainControl;
using testrun::mainHandle;

// Posts a WM_COMMAND with the control id in wParam, and the control's handle and the notification
// code as low and high word of lParam. The handles are looked up inside the step, because the
// tests queue their steps before the program has made its window.
void post(int id, WORD code) {
    script::step(
        [id, code] {
            PostMessage(mainHandle(), WM_COMMAND, WPARAM(id), MAKELPARAM(mainControl(id), code));
        },
        "command " + std::to_string(id));
}

// What the window shows at one moment of the script. LB_GETCURSEL gives -1 for no selection, so a
// driveSelection still at -2 means that the reading never took place.
struct Lists {
    std::vector<std::string> listings, directories, drives;
    int driveSelection = -2;
    std::string directory;
};

// Only queues the reading: the fields are filled while run.run(shellMain) works through the
// script. The target must outlive that call, and its values mean something only afterwards.
void readLists(Lists* out) {
    script::check(
        [out] {
            out->listings = listItems(mainControl(mainWindow::listingList));
            out->directories = listItems(mainControl(mainWindow::directoryList));
            out->drives = listItems(mainControl(mainWindow::driveList));
            out->driveSelection =
                int(SendMessage(mainControl(mainWindow::driveList), LB_GETCURSEL, 0, 0));
            out->directory = currentDirectory();
        },
        "lists");
}

// A drive C: with a subdirectory SUB and listings in both.
void makeTree(testrun::ProgramRun& run) {
    // The root and SUB hold differently named listings, so the listing list alone tells which of
    // the two directories is shown.
    run.tree.writeFile("drive_C/OBEN.LST", "PRINT 1\r\n");
    run.tree.writeFile("drive_C/SUB/UNTEN.LST", "PRINT 2\r\n");
    run.tree.makeDir("drive_C/SUB/TIEF");
    run.tree.makeDir("drive_C/ANDERS");
}

TEST(Dispatch, OnlyTheTableIsActedUpon) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset("C:\\SUB");
    Lists before, after;
    readLists(&before);
    // Double clicks (code 2) of controls without a handler, and other codes
    // of the lists that have one.
    for (int id : {101, 104, 105, 106, 111, 112, 200, 0x7777})
        post(id, LBN_DBLCLK);
    // 0x0102 has the low byte 2, the same as LBN_DBLCLK, so a dispatch that compared only that
    // byte would take it for a double click.
    for (WORD code : {LBN_SELCHANGE, LBN_SETFOCUS, WORD(0x0102)}) {
        post(mainWindow::directoryList, code);
        post(mainWindow::driveList, code);
    }
    readLists(&after);
    script::check([] { EXPECT_EQ(testrun::findBox("QOR-Suchmaschine 2.0"), 0); }, "no box");
    // Escape ends the program with status 0. It is queued last, after the readings that the
    // expectations below compare.
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(before.directory, "C:\\SUB");
    EXPECT_EQ(after.directory, "C:\\SUB");
    EXPECT_EQ(after.listings, before.listings);
}

TEST(ChangeDirectory, ParentRefillsTheListsAndKeepsTheDriveList) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset("C:\\SUB");
    Lists before, after;
    readLists(&before);
    doubleClickItem(mainWindow::directoryList, "[..]");
    readLists(&after);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(before.listings, (std::vector<std::string>{"UNTEN.LST"}));
    EXPECT_EQ(before.directories, (std::vector<std::string>{"[..]", "[TIEF]"}));
    EXPECT_EQ(after.directory, "C:\\");
    EXPECT_EQ(after.listings, (std::vector<std::string>{"OBEN.LST"}));
    EXPECT_EQ(after.directories, (std::vector<std::string>{"[ANDERS]", "[SUB]"}));
    // A change of directory refills the other two lists; the drive list must come through with the
    // same items and the same selection.
    EXPECT_EQ(after.drives, before.drives);
    EXPECT_EQ(after.driveSelection, before.driveSelection);
}

TEST(ChangeDirectory, BlanksAtTheEndsOfTheNameAreDropped) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset();
    Lists after;
    script::step(
        [] {
            // The program's own fill gives [SUB], so an item with blanks has to be put in by hand.
            // Without the brackets it is "  SUB ", and without the blanks SUB, which exists.
            SendMessage(mainControl(mainWindow::directoryList), LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>("[  SUB ]"));
        },
        "an item with blanks");
    doubleClickItem(mainWindow::directoryList, "[  SUB ]");
    readLists(&after);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(after.directory, "C:\\SUB");
    EXPECT_EQ(after.listings, (std::vector<std::string>{"UNTEN.LST"}));
}

TEST(ChangeDirectory, ADirectoryRemovedMeanwhileEndsInTheErrorReport) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset();
    const std::string sub = run.tree / "drive_C/ANDERS";
    // Runs when the list is already filled, so [ANDERS] can still be double-clicked although its
    // directory is gone.
    script::step([sub] { std::filesystem::remove_all(sub); }, "another program removes it");
    doubleClickItem(mainWindow::directoryList, "[ANDERS]");
    testrun::BoxSeen box;
    testrun::answerBox("Fehler", &box);
    // No Escape is queued here: the program ends after the error box is answered. The status 253
    // is -3 taken as an unsigned byte, the same number as in the box.
    EXPECT_EQ(run.run(shellMain), 253);
    EXPECT_TRUE(box.found);
    EXPECT_EQ(box.text, "QOR-BASIC Runtime Error -003");
    EXPECT_EQ(box.buttons, 1);
    EXPECT_GT(box.drawnOutsideControls, 100) << "the stop sign beside the text";
}

TEST(ChangeDirectory, ASingleClickAKeyboardSelectionOrNoSelectionChangeNothing) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset();
    Lists afterClick, afterKeys, afterNothing;
    clickItem(mainWindow::directoryList, "[SUB]");
    readLists(&afterClick);
    // These keys move the selection without a double click, and a changed selection alone must not
    // change the directory.
    script::key(VK_DOWN);
    script::key(VK_UP);
    script::key(VK_HOME);
    readLists(&afterKeys);
    // The drive list likewise.
    clickItem(mainWindow::driveList, "[-c-]");
    script::key(VK_DOWN);
    script::step(
        [] {
            // Index -1 clears the selection of a list box.
            SendMessage(mainControl(mainWindow::directoryList), LB_SETCURSEL, WPARAM(-1), 0);
            SendMessage(mainControl(mainWindow::driveList), LB_SETCURSEL, WPARAM(-1), 0);
        },
        "no selection");
    // A real double click would select an item first, so the notification is posted by hand to
    // reach the handlers with nothing selected.
    post(mainWindow::directoryList, LBN_DBLCLK);
    post(mainWindow::driveList, LBN_DBLCLK);
    readLists(&afterNothing);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    for (const Lists* l : {&afterClick, &afterKeys, &afterNothing}) {
        EXPECT_EQ(l->directory, "C:\\");
        EXPECT_EQ(l->listings, (std::vector<std::string>{"OBEN.LST"}));
    }
}

TEST(ChangeDirectory, AnItemTooLongForTheItemBufferIsSkipped) {
    testrun::ProgramRun run;
    makeTree(run);
    run.reset();
    Lists after;
    // Both strings are static so that the step's lambda can use them without a capture and they
    // still exist when it runs. With its brackets this one has 300 characters.
    static const std::string longItem = "[" + std::string(298, 'X') + "]";
    static const std::string fitting = "[" + std::string(250, 'Y') + "]"; // 252: fits
    script::step(
        [] {
            for (const std::string* text : {&longItem, &fitting})
                SendMessage(mainControl(mainWindow::directoryList), LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(text->c_str()));
        },
        "long items");
    doubleClickItem(mainWindow::directoryList, longItem);
    // Read between the two double clicks, because the second one ends the program. Only here can
    // it be seen that the long item changed nothing.
    readLists(&after);
    // A fitting name that names no directory still ends in the error report.
    doubleClickItem(mainWindow::directoryList, fitting);
    testrun::BoxSeen box;
    testrun::answerBox("Fehler", &box);
    EXPECT_EQ(run.run(shellMain), 253);
    EXPECT_EQ(after.directory, "C:\\");
    EXPECT_EQ(after.listings, (std::vector<std::string>{"OBEN.LST"}));
    EXPECT_EQ(box.text, "QOR-BASIC Runtime Error -003");
}

TEST(ChangeDrive, LowerAndUpperCaseLettersSelectTheSameDrive) {
    // The second argument adds drive D:, which shows up as [-d-] in start.drives.
    testrun::ProgramRun run(false, true);
    makeTree(run);
    run.tree.writeFile("drive_D/DRUEBEN.LST", "PRINT 3\r\n");
    run.tree.makeDir("drive_D/WEIT");
    run.reset();
    Lists start, onD, backOnC, onDAgain;
    readLists(&start);
    doubleClickItem(mainWindow::driveList, "[-d-]");
    readLists(&onD);
    doubleClickItem(mainWindow::driveList, "[-c-]");
    readLists(&backOnC);
    script::step(
        [] {
            // The program lists its drives in lower case, so the upper-case item has to be added
            // by hand.
            SendMessage(mainControl(mainWindow::driveList), LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>("[-D-]"));
        },
        "an upper-case item");
    doubleClickItem(mainWindow::driveList, "[-D-]");
    readLists(&onDAgain);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(start.drives, (std::vector<std::string>{"[-c-]", "[-d-]"}));
    EXPECT_EQ(onD.directory, "D:\\");
    EXPECT_EQ(onD.listings, (std::vector<std::string>{"DRUEBEN.LST"}));
    EXPECT_EQ(onD.directories, (std::vector<std::string>{"[WEIT]"}));
    // The drive list keeps its items and the selection the double click made.
    EXPECT_EQ(onD.drives, start.drives);
    // Index 1 is [-d-], the second item of start.drives.
    EXPECT_EQ(onD.driveSelection, 1);
    EXPECT_EQ(backOnC.directory, "C:\\");
    EXPECT_EQ(backOnC.listings, (std::vector<std::string>{"OBEN.LST"}));
    EXPECT_EQ(onDAgain.directory, "D:\\");
}

TEST(ChangeDrive, EachDriveKeepsItsOwnCurrentDirectory) {
    testrun::ProgramRun run(false, true);
    makeTree(run);
    run.tree.makeDir("drive_D/WEIT");
    run.reset("C:\\SUB");
    Lists onD, backOnC;
    doubleClickItem(mainWindow::driveList, "[-d-]");
    readLists(&onD);
    doubleClickItem(mainWindow::driveList, "[-c-]");
    readLists(&backOnC);
    script::key(VK_ESCAPE);
    run.run(shellMain);
    EXPECT_EQ(onD.directory, "D:\\");
    EXPECT_EQ(backOnC.directory, "C:\\SUB");
    EXPECT_EQ(backOnC.listings, (std::vector<std::string>{"UNTEN.LST"}));
}

} // namespace
