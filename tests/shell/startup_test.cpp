// Start-up: the interpreter path, the state after start-up, the lists, and
// the three ways the main loop ends.
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "services/program.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using testrun::controlRef;
using testrun::listItems;
using testrun::mainControl;
using testrun::mainHandle;

// Follows the program from its first steps to its exit: what it takes from QORBASIC.INI, what the
// state and the lists hold once the main window is up, and how the run ends. Files and the INI are
// laid out before run.reset(), and the script is queued before run.run plays it. Window contents
// are copied out during the run, while shellState() can still be read afterwards. One test makes
// the building of the main window fail, to see which parts of start-up come before it.
TEST(InterpreterPath, EveryWayOfMissingItLeavesItEmptyAndHidesTheLaunchButton) {
    const std::string longTail(20, 'b');
    const std::string name237(237, 'a');
    struct Case {
        const char* what;
        std::optional<std::string> ini; // nullopt: no QORBASIC.INI
        std::string expected;
    };
    const Case cases[] = {
        {"no QORBASIC.INI", std::nullopt, ""},
        {"an existing file", "[QORBasic]\r\nInterpreter=C:\\TOOLS\\RUN.SH\r\n",
         "C:\\TOOLS\\RUN.SH"},
        {"section and key in other case", "[qorbasic]\r\ninterpreter = C:\\TOOLS\\RUN.SH\r\n",
         "C:\\TOOLS\\RUN.SH"},
        {"a missing file", "[QORBasic]\r\nInterpreter=C:\\TOOLS\\NONE.EXE\r\n", ""},
        {"a directory", "[QORBasic]\r\nInterpreter=C:\\TOOLS\r\n", ""},
        {"an empty value", "[QORBasic]\r\nInterpreter=\r\n", ""},
        {"the value [no entry]", "[QORBasic]\r\nInterpreter=[no entry]\r\n", ""},
        {"another key only", "[QORBasic]\r\nPfad=C:\\TOOLS\\RUN.SH\r\n", ""},
        // 260 characters: 249 are kept; the existence test sees the first 240.
        {"250 or more characters", "[QORBasic]\r\nInterpreter=C:\\" + name237 + longTail + "\r\n",
         "C:\\" + name237 + longTail.substr(0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testrun::ProgramRun run;
        // Present in every case, so the outcome depends on the INI text alone.
        run.tree.writeFile("drive_C/TOOLS/RUN.SH", "#!/bin/sh\n");
        // The file that the first 240 characters of the overlong value name.
        run.tree.writeFile("drive_C/" + name237, "");
        if (c.ini) run.writeIni(*c.ini);
        run.reset();
        bool launchVisible = false;
        script::check(
            [&] { launchVisible = IsWindowVisible(mainControl(mainWindow::launchButton)); },
            "launch button");
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(shellState().interpreterPath, c.expected);
        // The launch button is visible exactly when a path was accepted, so path and button are
        // checked against the same expectation.
        EXPECT_EQ(launchVisible, !c.expected.empty());
    }
}

TEST(StartUp, StateAfterStartUp) {
    testrun::ProgramRun run;
    run.tree.writeFile("drive_C/EINS.LST", "PRINT 1\r\n");
    run.tree.writeFile("drive_C/ZWEI.LST", "PRINT 2\r\n");
    // Neither a listing nor a directory, so it must appear in none of the lists.
    run.tree.writeFile("drive_C/NOTIZ.TXT", "x");
    // Made before ANDERS, yet expected after it: the directory list is sorted.
    run.tree.makeDir("drive_C/SUB");
    run.tree.makeDir("drive_C/ANDERS");
    run.reset();
    std::vector<std::string> listings, directories, drives;
    HWND focus = 0, searchField = 0;
    std::string title;
    bool visible = false;
    HFONT listFont = 0;
    script::check(
        [&] {
            listings = listItems(mainControl(mainWindow::listingList));
            directories = listItems(mainControl(mainWindow::directoryList));
            drives = listItems(mainControl(mainWindow::driveList));
            focus = GetFocus();
            searchField = mainControl(mainWindow::searchField);
            title = script::textOf(mainHandle());
            visible = IsWindowVisible(mainHandle());
            // Copied during the run because the program deletes the font and sets the field to 0
            // at its end, as the last expectation checks.
            listFont = shellState().listFont;
        },
        "after start-up");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(title, "QOR-Suchmaschine 2.0");
    EXPECT_TRUE(visible);
    EXPECT_EQ(focus, searchField);
    EXPECT_EQ(listings, (std::vector<std::string>{"EINS.LST", "ZWEI.LST"}));
    // In a root directory there is no [..].
    EXPECT_EQ(directories, (std::vector<std::string>{"[ANDERS]", "[SUB]"}));
    EXPECT_EQ(drives, (std::vector<std::string>{"[-c-]"}));
    EXPECT_NE(listFont, 0);
    EXPECT_EQ(shellState().listFont, 0) << "deleted at the end";
}

// The program entry with its window class taken away first: building the main
// window fails, so what the state holds then is what start-up did before it.
void entryWithoutTheWindowClass() {
    // The class name is the instance handle in at least four hex digits followed by QX. It must
    // match the registered name, or UnregisterClass fails. Eight digits, two letters and the
    // terminator take 11 of the 16 bytes.
    char name[16] = {};
    std::snprintf(name, sizeof name, "%04xQX", unsigned(programInstance()));
    // A failed ASSERT returns from this function, so the program is not started with its class
    // still in place.
    ASSERT_TRUE(UnregisterClass(name, programInstance()));
    shellMain();
}

TEST(StartUp, FontTitleInterpreterAndLongNamesComeBeforeTheMainWindow) {
    // Long names are switched on so that longNameMode can be seen to have been set before the
    // failure.
    testrun::ProgramRun run(true);
    run.tree.writeFile("drive_C/TOOLS/RUN.SH", "#!/bin/sh\n");
    run.tree.writeFile("drive_C/EINS.LST", "PRINT 1\r\n");
    run.writeIni("[QORBasic]\r\nInterpreter=C:\\TOOLS\\RUN.SH\r\n");
    run.reset();
    testrun::BoxSeen box;
    testrun::answerBox("Fehler", &box);
    const int code = run.run(entryWithoutTheWindowClass);
    // An exit status keeps the low eight bits, so -12 arrives as 244.
    EXPECT_EQ(code, -12 & 0xFF);
    EXPECT_TRUE(box.found);
    EXPECT_EQ(box.text, "QOR-BASIC Runtime Error -012");
    const ShellState& s = shellState();
    // This run stops at the error box and does not reach the clean-up that sets the font to 0
    // after a normal end.
    EXPECT_NE(s.listFont, 0);
    EXPECT_EQ(s.programTitle, "QOR-Suchmaschine 2.0");
    EXPECT_EQ(s.interpreterPath, "C:\\TOOLS\\RUN.SH");
    EXPECT_TRUE(s.longNameMode);
}

TEST(StartUp, ASubdirectoryListsItsParent) {
    testrun::ProgramRun run;
    run.tree.makeDir("drive_C/SUB/TIEF");
    // An empty file is enough, since the listing list goes by the name and not by the content.
    run.tree.writeFile("drive_C/SUB/A.LST", "");
    // The run starts in C:\SUB instead of the root, which is what makes [..] appear in front of
    // the subdirectory.
    run.reset("C:\\SUB");
    std::vector<std::string> directories, listings;
    script::check(
        [&] {
            directories = listItems(mainControl(mainWindow::directoryList));
            listings = listItems(mainControl(mainWindow::listingList));
        },
        "lists");
    script::key(VK_ESCAPE);
    run.run(shellMain);
    EXPECT_EQ(directories, (std::vector<std::string>{"[..]", "[TIEF]"}));
    EXPECT_EQ(listings, (std::vector<std::string>{"A.LST"}));
}

TEST(MainLoop, QuitButtonEscAndCloseBoxEndTheRunWithExitCode0) {
    enum class End { QuitButton, Escape, CloseBox, AltB };
    for (End end : {End::QuitButton, End::Escape, End::CloseBox, End::AltB}) {
        SCOPED_TRACE(int(end));
        testrun::ProgramRun run;
        run.reset();
        HWND window = 0, searchField = 0;
        script::check(
            [&] {
                // The handles have to be fetched while the windows exist, so that IsWindow can be
                // asked about them after the run.
                window = mainHandle();
                searchField = mainControl(mainWindow::searchField);
            },
            "windows");
        switch (end) {
        case End::QuitButton: script::click(controlRef(mainWindow::quitButton)); break;
        case End::Escape: script::key(VK_ESCAPE); break;
        case End::CloseBox: script::closeBox(testrun::mainRef()); break;
        case End::AltB: script::key('B', script::Alt); break;
        }
        EXPECT_EQ(run.run(shellMain), 0);
        // IsWindow also says no to a handle of 0, so without this line the next check would pass
        // even if the handle had not been fetched.
        EXPECT_NE(window, 0);
        EXPECT_FALSE(IsWindow(window));
        // The search field is a child of the main window and must be gone together with it.
        EXPECT_FALSE(IsWindow(searchField));
        // The flag is set on all four ways out, the close box included.
        EXPECT_TRUE(shellState().quitFlag);
    }
}

} // namespace
