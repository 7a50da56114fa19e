// The main window in both layouts: every control's id, class, text, style,
// creation order and rectangle; the initial states; Tab order and mnemonics.
#include "platform/gdi/gdi.h"
#include "program/main_window.h"
#include "program/program_run.h"
#include "shell/long_names.h"
#include "services/events.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace {

using testrun::controlRef;
using testrun::mainHandle;

// One row per child control. expectLayout pairs rows with the controls by position, not by id,
// because the labels and group boxes all share 0xFFFF. A control added to the window therefore
// needs its row at the same place in the creation order.
struct Expected {
    int id;
    const char* className; // compared without case
    const char* text;
    // Here right and bottom hold a size, not an edge, unlike Made::rect, which holds real edges.
    RECT longUnits; // x, y, width, height in dialog units
    RECT shortUnits;
    // Between the layouts only lists 101 and 102 differ, by 0x00100000 (WS_HSCROLL). expectLayout
    // masks that bit out and checks the difference through the two bar flags of Window.
    DWORD longStyle;
    DWORD shortStyle;
};

// clang-format off
const Expected expectedControls[] = {
    {101, "listbox", "", {11, 25, 120, 167}, {11, 25, 70, 167}, 0x50B00043, 0x50A00043},
    {102, "listbox", "", {137, 25, 113, 119}, {87, 25, 63, 119}, 0x50B00043, 0x50A00043},
    {103, "listbox", "", {137, 153, 63, 44}, {87, 153, 63, 44}, 0x50A00043, 0x50A00043},
    {104, "edit", "", {267, 25, 122, 12}, {167, 25, 122, 12}, 0x50810080, 0x50810080},
    {105, "listbox", "", {267, 75, 219, 82}, {167, 75, 219, 82}, 0x50B00043, 0x50B00043},
    {1, "button", "&OK", {394, 24, 38, 14}, {294, 24, 38, 14}, 0x50010000, 0x50010000},
    {106, "button", "&sofort durchsuchen", {267, 40, 90, 12}, {167, 40, 90, 12}, 0x50010003, 0x50010003},
    {111, "button", "&Gro\xDF-/Kleinschreibung", {367, 40, 100, 12}, {267, 40, 100, 12}, 0x50010003, 0x50010003},
    {112, "button", "&Unterverzeichnisse einschlie\xDF" "en", {267, 50, 135, 12}, {167, 50, 135, 12}, 0x50010003, 0x50010003},
    {200, "static", "", {345, 161, 140, 8}, {245, 161, 140, 8}, 0x50000000, 0x50000000},
    {100, "button", "&Datei ansehen", {267, 158, 73, 14}, {167, 158, 73, 14}, 0x50010000, 0x50010000},
    {113, "button", "&Lade in QOR-Basic", {391, 182, 80, 14}, {291, 182, 80, 14}, 0x50010000, 0x50010000},
    {2, "button", "&Beenden", {328, 182, 55, 14}, {228, 182, 55, 14}, 0x50010000, 0x50010000},
    {110, "button", "&Info", {265, 182, 55, 14}, {165, 182, 55, 14}, 0x50010000, 0x50010000},
    {0xFFFF, "static", "Listings:", {11, 15, 70, 8}, {11, 15, 70, 8}, 0x50000000, 0x50000000},
    {0xFFFF, "static", "Verzeichnis:", {137, 15, 51, 8}, {87, 15, 51, 8}, 0x50000000, 0x50000000},
    {0xFFFF, "static", "Laufwerk:", {136, 143, 39, 8}, {86, 143, 39, 8}, 0x50000000, 0x50000000},
    {0xFFFF, "static", "Suchstring:", {267, 15, 45, 8}, {167, 15, 45, 8}, 0x50000000, 0x50000000},
    {0xFFFF, "button", "Verzeichnis w\xE4hlen...", {5, 4, 251, 195}, {5, 4, 151, 195}, 0x50000007, 0x50000007},
    {0xFFFF, "button", "Durchsuchen...", {261, 4, 232, 173}, {161, 4, 232, 173}, 0x50000007, 0x50000007},
    {0xFFFF, "static", "String enthalten in:", {267, 65, 71, 8}, {167, 65, 71, 8}, 0x50000000, 0x50000000},
    {0xFFFF, "static", "#1", {450, 20, 16, 16}, {350, 20, 16, 16}, 0x50000003, 0x50000003},
};
// clang-format on

struct Made {
    int id = 0;
    std::string className, text;
    DWORD style = 0;
    // In pixels, relative to the main window's client area.
    RECT rect{};
    int clientHeight = 0, itemHeight = 0; // item height: list boxes only
};

// Everything expectLayout needs, copied by value, so that the checks can run after the window has
// been closed.
struct Window {
    std::vector<Made> controls;
    RECT client{}, outer{};
    DWORD style = 0, exStyle = 0;
    // Pixel size of the font's dialog base: cx pixels make 4 horizontal units, cy pixels make 8
    // vertical ones.
    SIZE bases{};
    // -1 means not read yet, which no expected state (0 or 1) can match by accident.
    int matchCase = -1, immediate = -1, subdirectories = -1;
    bool launchVisible = false;
    int focusId = 0;
    bool listingBarWhenWide = false, directoryBarWhenWide = false;
};

using testrun::controlFontBases;

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which a plain char above 0x7F can be.
std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether a list shows a horizontal bar once its extent is far wider than it.
bool barWhenWide(HWND list) {
    RECT before{};
    GetClientRect(list, &before);
    // The bar takes its height from the client area, so a lower client bottom afterwards shows
    // that it appeared. The second measurement has to come before the extent goes back to 0, which
    // hides the bar again.
    SendMessage(list, LB_SETHORIZONTALEXTENT, 2000, 0);
    RECT after{};
    GetClientRect(list, &after);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
    return after.bottom < before.bottom;
}

// Needs the main window to exist: buildOnly calls it before closeWindow, the run through shellMain
// from a script check.
Window readWindow() {
    const HWND w = mainHandle();
    Window seen;
    seen.bases = controlFontBases();
    GetClientRect(w, &seen.client);
    GetWindowRect(w, &seen.outer);
    seen.style = DWORD(GetWindowLong(w, GWL_STYLE));
    seen.exStyle = DWORD(GetWindowLong(w, GWL_EXSTYLE));
    // Sibling order is what stands for creation order here; the position in seen.controls becomes
    // the index into expectedControls.
    for (HWND c = GetWindow(w, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        Made m;
        m.id = GetDlgCtrlID(c);
        char cls[32] = {};
        GetClassName(c, cls, int(sizeof cls));
        m.className = lower(cls);
        m.text = script::textOf(c);
        m.style = DWORD(GetWindowLong(c, GWL_STYLE));
        RECT r{};
        GetWindowRect(c, &r);
        // ScreenToClient converts a single point, so the two corners are converted apart and put
        // together again.
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(w, &a);
        ScreenToClient(w, &b);
        m.rect = RECT{a.x, a.y, b.x, b.y};
        RECT client{};
        GetClientRect(c, &client);
        m.clientHeight = client.bottom;
        // Other classes keep 0, since the message has a meaning for list boxes only.
        if (m.className == "listbox") m.itemHeight = int(SendMessage(c, LB_GETITEMHEIGHT, 0, 0));
        seen.controls.push_back(m);
    }
    seen.matchCase = getCheck(1, mainWindow::matchCaseBox);
    seen.immediate = getCheck(1, mainWindow::immediateSearchBox);
    seen.subdirectories = getCheck(1, mainWindow::subdirectoriesBox);
    // IsWindowVisible also asks for visible parents, so this is true only while the main window
    // itself is shown.
    seen.launchVisible = IsWindowVisible(GetDlgItem(w, mainWindow::launchButton));
    seen.focusId = GetDlgCtrlID(GetFocus());
    // The two probes change the lists' extents and come last, after all rectangles and client
    // heights have been recorded.
    seen.listingBarWhenWide = barWhenWide(GetDlgItem(w, mainWindow::listingList));
    seen.directoryBarWhenWide = barWhenWide(GetDlgItem(w, mainWindow::directoryList));
    return seen;
}

// Builds the window directly, without shellMain and without waiting for events, so the snapshot
// shows the state straight after creation. The shell state is reset first so that nothing from an
// earlier build carries over.
Window buildOnly(bool longLayout) {
    resetShellState();
    shellState().programTitle = "QOR-Suchmaschine 2.0";
    buildMainWindow(longLayout);
    const Window seen = readWindow();
    closeWindow(1);
    return seen;
}

// An ASSERT in here leaves only this function; the calling test goes on with its own expectations.
void expectLayout(const Window& seen, bool longLayout) {
    const SIZE b = seen.bases;
    ASSERT_GT(b.cx, 0);
    // The window: client size in units, outer rectangle from (10, 10).
    const int clientWidth = MulDiv(longLayout ? 500 : 400, b.cx, 4);
    // MulDiv rounds to the nearest pixel: with a base height of 13, 205 units are 333.125 and give
    // 333. Plain integer division would be one pixel off for other values.
    const int clientHeight = MulDiv(205, b.cy, 8);
    EXPECT_EQ(seen.client.right, clientWidth);
    EXPECT_EQ(seen.client.bottom, clientHeight);
    const int fx = GetSystemMetrics(SM_CXDLGFRAME), fy = GetSystemMetrics(SM_CYDLGFRAME);
    // The point (10, 10) lies inside the frame, so the outer rectangle starts one frame width
    // further left and up. The caption is below that point and adds to the outer height only.
    EXPECT_EQ(seen.outer.left, MulDiv(10, b.cx, 4) - fx);
    EXPECT_EQ(seen.outer.top, MulDiv(10, b.cy, 8) - fy);
    EXPECT_EQ(seen.outer.right - seen.outer.left, clientWidth + 2 * fx);
    EXPECT_EQ(seen.outer.bottom - seen.outer.top,
              clientHeight + 2 * fy + GetSystemMetrics(SM_CYCAPTION));
    // After the masking the match is exact, so an extra bit such as WS_POPUP or WS_THICKFRAME
    // fails. What remains is WS_SYSMENU, WS_MINIMIZEBOX and the dialog's modal frame bit.
    EXPECT_EQ(seen.style & ~DWORD(WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION), 0x000A0080u);
    EXPECT_NE(seen.exStyle & WS_EX_DLGMODALFRAME, 0u);

    // Must stop here on a mismatch: the loop runs over the controls seen and would index past the
    // end of the table if there were more of them.
    ASSERT_EQ(seen.controls.size(), std::size(expectedControls));
    for (std::size_t i = 0; i < seen.controls.size(); ++i) {
        const Expected& e = expectedControls[i];
        const Made& m = seen.controls[i];
        SCOPED_TRACE(testing::Message() << "control #" << i + 1 << " " << e.text);
        EXPECT_EQ(m.id, e.id);
        EXPECT_EQ(m.className, e.className);
        // The icon control's text names its resource; how it keeps it is its own matter.
        if (std::strcmp(e.text, "#1") != 0) {
            EXPECT_EQ(m.text, e.text);
        }
        // List boxes show their scroll bars only when needed; the bars are tested apart.
        const DWORD bars = m.className == "listbox" ? 0x00300000 : 0;
        DWORD style = longLayout ? e.longStyle : e.shortStyle;
        // The table has the launch button visible. Without an interpreter it is created but
        // hidden, so the bit is taken out to match; whether it ought to be visible is not decided
        // here.
        if (e.id == mainWindow::launchButton && !seen.launchVisible) style &= ~WS_VISIBLE;
        // For lists both scroll bar bits are dropped on both sides: 0x50B00043 and 0x50A00043 both
        // become 0x50800043.
        EXPECT_EQ(m.style & ~bars, style & ~bars);
        const RECT& u = longLayout ? e.longUnits : e.shortUnits;
        EXPECT_EQ(m.rect.left, MulDiv(u.left, b.cx, 4));
        EXPECT_EQ(m.rect.top, MulDiv(u.top, b.cy, 8));
        const int width = m.rect.right - m.rect.left, height = m.rect.bottom - m.rect.top;
        // If the width is not the system icon width, the control falls through to the last branch
        // and must have the size given in its row.
        if (std::strcmp(e.text, "#1") == 0 && width == GetSystemMetrics(SM_CXICON)) {
            // An icon control may size itself to its icon, as the old one did.
            EXPECT_EQ(height, GetSystemMetrics(SM_CYICON));
        } else if (m.className == "listbox") {
            // Without LBS_NOINTEGRALHEIGHT a list is as many whole rows as fit
            // the height asked for, with its border below them.
            EXPECT_EQ(width, MulDiv(u.right, b.cx, 4));
            // Guards the remainder and the division by itemHeight below.
            ASSERT_GT(m.itemHeight, 0);
            const int asked = MulDiv(u.bottom, b.cy, 8);
            const int frame = height - m.clientHeight;
            // One pixel of border at the top and one at the bottom. A visible horizontal bar would
            // also count in this difference and raise it.
            EXPECT_EQ(frame, 2) << "the border, no horizontal bar";
            EXPECT_EQ(m.clientHeight % m.itemHeight, 0);
            // For example, 334 pixels asked with rows of 16: (334 - 2) / 16 is 20 whole rows, so
            // the height is 2 + 320 = 322, and the 12 pixels lost are less than a row.
            EXPECT_EQ(height, frame + (asked - frame) / m.itemHeight * m.itemHeight);
            EXPECT_LE(asked - height, m.itemHeight - 1) << "no whole row lost";
        } else {
            EXPECT_EQ(width, MulDiv(u.right, b.cx, 4));
            EXPECT_EQ(height, MulDiv(u.bottom, b.cy, 8));
        }
    }
    EXPECT_EQ(seen.matchCase, 1);
    EXPECT_EQ(seen.immediate, 0);
    EXPECT_EQ(seen.subdirectories, 0);
    EXPECT_EQ(seen.focusId, mainWindow::searchField);
    // Only the long layout gives these two lists a horizontal bar; in the short one even an extent
    // of 2000 must not bring it up.
    EXPECT_EQ(seen.listingBarWhenWide, longLayout);
    EXPECT_EQ(seen.directoryBarWhenWide, longLayout);
}

TEST(MainWindowLayout, ShortNameLayout) {
    testrun::ProgramRun run;
    run.reset();
    Window seen;
    // The window lives only inside run.run; the copied snapshot is checked afterwards.
    run.run([&] { seen = buildOnly(false); });
    expectLayout(seen, false);
    EXPECT_FALSE(seen.launchVisible) << "no interpreter path";
}

TEST(MainWindowLayout, LongNameLayout) {
    testrun::ProgramRun run;
    run.reset();
    Window seen;
    run.run([&] { seen = buildOnly(true); });
    expectLayout(seen, true);
}

// Goes through shellMain, which picks the layout itself. The expected layout follows what
// longNamesAvailable() reports during the run, not the flag handed to ProgramRun, so the test also
// holds where the two differ.
TEST(MainWindowLayout, TheLongNameModeOfTheRunChoosesTheLayout) {
    for (bool longNames : {false, true}) {
        SCOPED_TRACE(longNames);
        testrun::ProgramRun run(longNames);
        run.tree.writeFile("drive_C/RUN.SH", "#!/bin/sh\n");
        // With an interpreter configured the launch button has to show, which the last expectation
        // checks.
        run.writeIni("[QORBasic]\r\nInterpreter=C:\\RUN.SH\r\n");
        run.reset();
        bool available = false;
        Window seen;
        // Script steps are queued before run.run and carried out while the program runs, so the
        // references they capture must outlive the run.
        script::check(
            [&] {
                available = longNamesAvailable();
                seen = readWindow();
            },
            "layout");
        // Esc presses the quit button, so that shellMain returns.
        script::key(VK_ESCAPE);
        run.run(shellMain);
        EXPECT_EQ(shellState().longNameMode, available);
        expectLayout(seen, available);
        EXPECT_TRUE(seen.launchVisible);
    }
}

// Tab order and mnemonics: the commands and focus moves that the dialog
// keyboard handling gives in the main window.
constexpr UINT stopMessage = WM_USER + 77;
// Builds the main window and collects its commands until the stop message.
std::vector<EventRecord> buildAndCollect(bool withInterpreter) {
    std::vector<EventRecord> commands;
    resetShellState();
    shellState().programTitle = "QOR-Suchmaschine 2.0";
    // Has to be set before buildMainWindow, as the launch button's visibility depends on it.
    if (withInterpreter) shellState().interpreterPath = "C:\\RUN.SH";
    buildMainWindow(false);
    while (true) {
        waitEvent();
        // Commands are recorded but not carried out. The quit button therefore leaves the window
        // open, and the keys queued after it still arrive.
        if (eventRecord().message == WM_COMMAND) commands.push_back(eventRecord());
        // The only way out of the loop: each test that uses this function must queue stop() as its
        // last step.
        if (eventRecord().message == stopMessage) break;
    }
    closeWindow(1);
    return commands;
}

// The message is posted, so it takes its turn behind messages posted earlier.
void stop() {
    script::step([] { PostMessage(mainHandle(), stopMessage, 0, 0); }, "stop");
}

// The focus is read when the script reaches this step, not when noteFocus is called; the vector
// must live until the run ends.
void noteFocus(std::vector<int>& focusOrder) {
    script::check([&focusOrder] { focusOrder.push_back(GetDlgCtrlID(GetFocus())); }, "focus");
}

TEST(MainWindowKeys, TabOrderWithAndWithoutTheLaunchButton) {
    for (bool interpreter : {true, false}) {
        SCOPED_TRACE(interpreter);
        testrun::ProgramRun run;
        run.reset();
        std::vector<int> focusOrder;
        noteFocus(focusOrder);
        // Nine Tabs give ten entries with the starting focus. With the launch button there are
        // nine stops, so the ninth Tab is back at 104; without it there are eight, and the ninth
        // Tab goes on to 1. The list boxes are no stops, as they lack WS_TABSTOP.
        for (int i = 0; i < 9; ++i) {
            script::key(VK_TAB);
            noteFocus(focusOrder);
        }
        script::key(VK_TAB, script::Shift);
        noteFocus(focusOrder);
        stop();
        run.run([&] { buildAndCollect(interpreter); });
        std::vector<int> expected = {104, 1, 106, 111, 112, 100, 113, 2, 110, 104};
        if (!interpreter) {
            expected = {104, 1, 106, 111, 112, 100, 2, 110, 104, 1};
        }
        // Shift+Tab steps back once from the last entry: from 104 round to 110, or from 1 to 104.
        expected.push_back(interpreter ? 110 : 104);
        EXPECT_EQ(focusOrder, expected);
    }
}

TEST(MainWindowKeys, EveryMnemonicAndEnterAndEsc) {
    testrun::ProgramRun run;
    run.reset();
    std::vector<int> checks;
    const auto noteChecks = [&] {
        script::check(
            [&] {
                checks.push_back(getCheck(1, 106));
                checks.push_back(getCheck(1, 111));
                checks.push_back(getCheck(1, 112));
            },
            "check boxes");
    };
    // These letters press the buttons 1, 100, 113, 2 and 110, in that order, and must leave the
    // check boxes as they were: 0, 1, 0.
    for (char letter : {'O', 'D', 'L', 'B', 'I'})
        script::key(WORD(letter), script::Alt);
    noteChecks();
    // Each letter flips its box, so the second reading is the reverse of the first: 1, 0, 1.
    for (char letter : {'S', 'G', 'U'})
        script::key(WORD(letter), script::Alt);
    noteChecks();
    // The mnemonics may have moved the focus, and Enter is to be tested from the search field.
    script::click(controlRef(mainWindow::searchField));
    script::key(VK_RETURN); // Enter in the search field: the search button
    script::key(VK_ESCAPE); // Esc: the quit button
    stop();
    std::vector<EventRecord> commands;
    run.run([&] { commands = buildAndCollect(true); });
    std::vector<int> buttonIds;
    // BN_CLICKED is 0, so notifications with another code, such as the edit field's focus changes,
    // drop out here.
    for (const EventRecord& r : commands)
        if (r.lParamHigh == BN_CLICKED && r.wParam < 200) buttonIds.push_back(r.wParam);
    // Alt+S/G/U toggle their boxes and send their own commands too.
    EXPECT_EQ(buttonIds, (std::vector<int>{1, 100, 113, 2, 110, 106, 111, 112, 1, 2}));
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST(MainWindowKeys, AHiddenLaunchButtonCannotBeClicked) {
    testrun::ProgramRun run;
    run.reset();
    RECT launchRect{};
    script::step(
        [&] {
            // A hidden window keeps its rectangle, so the middle of the button can still be worked
            // out.
            const HWND launch = testrun::mainControl(mainWindow::launchButton);
            GetWindowRect(launch, &launchRect);
            POINT p{(launchRect.left + launchRect.right) / 2,
                    (launchRect.top + launchRect.bottom) / 2};
            // The click goes to the main window, so the point must be in its client coordinates.
            ScreenToClient(mainHandle(), &p);
            testrun::injectClicks(mainHandle(), p, 1);
        },
        "click where the launch button would be");
    script::key('L', script::Alt);
    stop();
    std::vector<EventRecord> commands;
    run.run([&] { commands = buildAndCollect(false); });
    // No command from the button may turn up at all, whatever its notification code, after either
    // the click or Alt+L.
    for (const EventRecord& r : commands)
        EXPECT_NE(r.wParam, mainWindow::launchButton);
}

} // namespace
