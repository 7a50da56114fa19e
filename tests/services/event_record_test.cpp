// The event record that waitEvent and pollEvent leave, for the messages the
// program relies on.
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "platform/user/window_scroll.h"
#include "program/main_window.h"
#include "program/program_run.h"
#include "services/events.h"
#include "services/windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a real event window and checks what the event record holds after each message. Most tests
// first script their input steps, then call go(), which opens the window and copies the record
// after every waitEvent until the stop message; the test then filters those copies. The tests that
// need several messages within one dispatch, or commands outside the dialog handling, send
// straight to the window procedure and read the record at once. The record is overwritten by later
// messages, so each value has to be copied before the next one arrives.
constexpr UINT stopMessage = WM_USER + 99;
constexpr int buttonId = 10;
constexpr int listId = 20;
constexpr int editId = 30;
constexpr int vbarId = 40;
constexpr int hbarId = 41;
constexpr const char* title = "Ereignisse";

// Builds the window of the event tests; returns the push button's handle.
HWND buildEventWindow() {
    // Pixels make the control sizes below usable in the scripted mouse points: the vertical bar is
    // 17 wide and 150 high, which the drag and arrow tests rely on.
    setUnitMode(unitsPixels);
    openWindow(1, 20, 20, 320, 220, title, 0, 0, 0, "");
    createControlOfKind("&Eins", buttonId, 10, 10, 80, 24, 0, 0, ControlKind::PushButton);
    createControl("", listId, "LISTBOX", 0x50A0, 0x0043, 10, 40, 120, 100);
    createControl("", editId, "EDIT", 0x5081, 0x0080, 140, 10, 100, 20);
    createControl("", vbarId, "SCROLLBAR", 0x5000, 0x0001, 280, 10, 17, 150);
    createControl("", hbarId, "SCROLLBAR", 0x5000, 0x0000, 10, 170, 200, 17);
    endControls();
    // The tests click the list at y 5, so it needs items for that point to land on one.
    for (const char* item : {"Anton", "Berta", "Caesar"})
        SendMessage(controlHandle(1, listId), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // A scroll bar control starts with an empty range and clamps its position to the range.
    // Without 0 to 100 the posted position 37 could not be read back with GetScrollPos.
    SetScrollRange(controlHandle(1, vbarId), SB_CTL, 0, 100, TRUE);
    SetScrollRange(controlHandle(1, hbarId), SB_CTL, 0, 100, TRUE);
    const HWND button = controlHandle(1, buttonId);
    showWindowFocused(1);
    return button;
}

// Looks the window up by title at the moment of the call. The scripted steps are written before
// go() has opened the window, so no handle can be stored in advance.
HWND mainWindow() {
    return script::findTopLevel(title);
}
// Names the window by its title instead of a handle, so that a test can script clicks on it before
// it exists.
script::WindowRef mainRef() {
    return script::topLevel(title);
}

// Queues a step that posts the message when the script reaches it. The values are captured by copy
// because the step runs after this function has returned.
void post(UINT message, WPARAM wParam, LPARAM lParam) {
    script::step([=] { PostMessage(mainWindow(), message, wParam, lParam); }, "post");
}
// Has to be scripted before go() and as the last step: the loop in go() breaks only on this
// message, and anything behind it is not collected.
void stop() {
    post(stopMessage, 0, 0);
}

// A test scripts its steps, calls go() once, and then reads the collected members. Until go() has
// returned they are empty.
class EventRecordTest : public testing::Test {
  protected:
    // Runs before the test body, so the steps scripted there come after the reset.
    void SetUp() override { run.reset(); }
    // Runs the event window, collecting the record after every waitEvent
    // until the stop message.
    void go() {
        run.run([this] {
            buttonHandle = buildEventWindow();
            while (true) {
                waitEvent();
                // Stores a copy, since the next waitEvent rewrites the record. The stop message is
                // stored too, before the loop is left, so it is the last entry.
                records.push_back(eventRecord());
                // Read right here, before the next wait, so the value shows where the thumb stood
                // when the program first heard of the release.
                if (eventRecord().kind == EventKind::ThumbVertical)
                    thumbPositionsSeen.push_back(GetScrollPos(controlHandle(1, vbarId), SB_CTL));
                if (eventRecord().message == stopMessage) break;
            }
        });
    }
    // wParam is the control id alone in this message layout; the control's handle and its
    // notification code are the low and high word of lParam. That is why comparing the whole
    // wParam with the id is enough.
    std::vector<EventRecord> commands(WORD id) const {
        std::vector<EventRecord> out;
        for (const EventRecord& r : records)
            if (r.message == WM_COMMAND && r.wParam == id) out.push_back(r);
        return out;
    }
    testrun::ProgramRun run;
    std::vector<EventRecord> records;
    HWND buttonHandle = 0;
    std::vector<int> thumbPositionsSeen; // the bar's own position right after a kind 15
};

TEST_F(EventRecordTest, ACommandOfAControl) {
    script::click(script::control(mainRef(), buttonId));
    stop();
    go();
    const auto clicks = commands(buttonId);
    // Fatal on purpose: the next line takes element 0.
    ASSERT_EQ(clicks.size(), 1u);
    const EventRecord& r = clicks[0];
    EXPECT_EQ(r.kind, EventKind::Command);
    EXPECT_EQ(r.message, WM_COMMAND);
    EXPECT_EQ(r.lParamHigh, BN_CLICKED);
    EXPECT_NE(r.lParamLow, 0);
    EXPECT_NE(r.window, 0);
    // A window handle fits in one word here, so the low word of lParam can be compared with the
    // full handle.
    EXPECT_EQ(r.lParamLow, buttonHandle);
}

TEST_F(EventRecordTest, ACloseRequestLeavesTheWindowOpen) {
    script::closeBox(mainRef());
    // Scripted between the close request and the stop message, so it looks at the window while the
    // program is still in its loop.
    script::check([] { EXPECT_TRUE(IsWindow(mainWindow())); }, "still open");
    stop();
    go();
    std::vector<EventRecord> closes;
    for (const EventRecord& r : records)
        if (r.kind == EventKind::Close) closes.push_back(r);
    ASSERT_EQ(closes.size(), 1u);
    // The message taken from the queue: the close box's system command.
    EXPECT_EQ(closes[0].message, WM_SYSCOMMAND);
    // The system uses the low four bits of a WM_SYSCOMMAND wParam for itself, so they are masked
    // off before comparing: 0xF063 & 0xFFF0 gives 0xF060, which is SC_CLOSE.
    EXPECT_EQ(closes[0].wParam & 0xFFF0, SC_CLOSE);
}

TEST_F(EventRecordTest, ScrollCodesGiveTheirKinds) {
    struct Case {
        UINT message;
        WORD code;
        EventKind kind;
    };
    // SB_LINEUP and SB_LINELEFT have the same value, as do the other vertical and horizontal
    // pairs, so the message has to decide between the two sets of kinds. The last four codes set
    // no kind. The order matters, because the results are compared by index.
    static const Case cases[] = {
        {WM_VSCROLL, SB_LINEUP, EventKind::LineUp},
        {WM_VSCROLL, SB_LINEDOWN, EventKind::LineDown},
        {WM_VSCROLL, SB_PAGEUP, EventKind::PageUp},
        {WM_VSCROLL, SB_PAGEDOWN, EventKind::PageDown},
        {WM_VSCROLL, SB_THUMBPOSITION, EventKind::ThumbVertical},
        {WM_HSCROLL, SB_LINELEFT, EventKind::LineLeft},
        {WM_HSCROLL, SB_LINERIGHT, EventKind::LineRight},
        {WM_HSCROLL, SB_PAGELEFT, EventKind::PageLeft},
        {WM_HSCROLL, SB_PAGERIGHT, EventKind::PageRight},
        {WM_HSCROLL, SB_THUMBPOSITION, EventKind::ThumbHorizontal},
        {WM_VSCROLL, SB_THUMBTRACK, EventKind::None},
        {WM_VSCROLL, SB_TOP, EventKind::None},
        {WM_VSCROLL, SB_BOTTOM, EventKind::None},
        {WM_VSCROLL, SB_ENDSCROLL, EventKind::None},
    };
    for (const Case& c : cases) {
        script::step(
            [c] {
                // Looked up inside the step, since the bars are created only when go() runs.
                const HWND bar =
                    GetDlgItem(mainWindow(), c.message == WM_VSCROLL ? vbarId : hbarId);
                // The scroll code is the whole wParam; lParam carries the position in its low word
                // and the bar's handle in its high word.
                PostMessage(mainWindow(), c.message, c.code, MAKELPARAM(37, bar));
            },
            "scroll");
    }
    stop();
    go();
    std::vector<EventRecord> scrolls;
    for (const EventRecord& r : records)
        if (r.message == WM_VSCROLL || r.message == WM_HSCROLL) scrolls.push_back(r);
    // Each case posts one scroll message and the filter keeps their order, so with equal sizes
    // scrolls[i] belongs to cases[i]. A missing or extra message would shift the pairs, hence the
    // fatal check.
    ASSERT_EQ(scrolls.size(), std::size(cases));
    for (std::size_t i = 0; i < scrolls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scrolls[i].kind, cases[i].kind);
        EXPECT_EQ(scrolls[i].wParam, cases[i].code);
        // x is compared just for the two thumb position rows, the codes for which the low word of
        // lParam is a position.
        if (cases[i].code == SB_THUMBPOSITION) {
            EXPECT_EQ(scrolls[i].x, 37);
        }
    }
    // Two rows use SB_THUMBPOSITION, but the horizontal one gives ThumbHorizontal, which go() does
    // not sample. That leaves one entry.
    ASSERT_EQ(thumbPositionsSeen.size(), 1u);
    EXPECT_EQ(thumbPositionsSeen[0], 37) << "the layer moved the thumb before the program looked";
}

// Within one dispatch the codes that set no kind leave the one an earlier
// scroll message of the same dispatch set.
TEST_F(EventRecordTest, CodesThatSetNoKindLeaveTheEarlierOne) {
    struct Step {
        WORD code;
        EventKind kindAfter;
    };
    // kindAfter is the running value, not the code's own kind: SB_LINEDOWN sets LineDown,
    // SB_THUMBTRACK and SB_ENDSCROLL leave it, and SB_PAGEUP replaces it with PageUp.
    static const Step steps[] = {
        {SB_LINEDOWN, EventKind::LineDown},
        {SB_THUMBTRACK, EventKind::LineDown},
        {SB_ENDSCROLL, EventKind::LineDown},
        {SB_PAGEUP, EventKind::PageUp},
        {SB_TOP, EventKind::PageUp},
        {SB_BOTTOM, EventKind::PageUp},
        {SB_THUMBPOSITION, EventKind::ThumbVertical},
        {SB_THUMBTRACK, EventKind::ThumbVertical},
        {SB_ENDSCROLL, EventKind::ThumbVertical},
    };
    std::vector<EventKind> seen;
    run.run([&] {
        buildEventWindow();
        const HWND bar = controlHandle(1, vbarId);
        for (const Step& s : steps) {
            // Sent directly, with no waitEvent between the steps that would start a new record. In
            // the test above each message had a wait of its own, and there SB_THUMBTRACK gave
            // None.
            SendMessage(windowHandle(1), WM_VSCROLL, s.code, MAKELPARAM(12, bar));
            seen.push_back(eventRecord().kind);
        }
    });
    ASSERT_EQ(seen.size(), std::size(steps));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], steps[i].kindAfter) << i;
}

TEST_F(EventRecordTest, DraggingTheThumbReportsOnlyItsRelease) {
    // The thumb sits just below the up arrow; drag it to the middle of the bar.
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // x 8 is the middle of the 17 pixel wide bar and y 75 half of its 150 pixels. The thumb starts
    // at position 0, so a point 4 pixels below the arrow is on it.
    script::drag(script::control(mainRef(), vbarId), POINT{8, arrow + 4}, POINT{8, 75});
    stop();
    go();
    int thumbReleases = 0;
    for (const EventRecord& r : records) {
        if (r.kind == EventKind::ThumbVertical) ++thumbReleases;
        // Line and page kinds are not in this list, so a press that missed the thumb and hit an
        // arrow or the shaft fails here.
        EXPECT_TRUE(r.kind == EventKind::None || r.kind == EventKind::ThumbVertical ||
                    r.kind == EventKind::Mouse || r.kind == EventKind::MouseButton)
            << int(r.kind);
    }
    EXPECT_EQ(thumbReleases, 1);
    ASSERT_EQ(thumbPositionsSeen.size(), 1u);
    // The exact position depends on the arrow and thumb sizes, so the test asks only that the
    // thumb left 0.
    EXPECT_GT(thumbPositionsSeen[0], 0);
}

TEST_F(EventRecordTest, AClickOnAnArrowIsOneStepDespiteTheEndScroll) {
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    // The lower arrow fills the last pixels of the 150 pixel high bar. With an arrow of 16 the two
    // clicks go to y 142 and y 8, the centres of the arrows.
    script::click(script::control(mainRef(), vbarId), POINT{8, 150 - arrow / 2});
    script::click(script::control(mainRef(), vbarId), POINT{8, arrow / 2});
    stop();
    go();
    std::vector<EventKind> kinds;
    for (const EventRecord& r : records)
        if (r.kind != EventKind::None) kinds.push_back(r.kind);
    // Pressing an arrow sends a line code and releasing it SB_ENDSCROLL. The second sets no kind,
    // so each click leaves one entry, in click order.
    EXPECT_EQ(kinds, (std::vector<EventKind>{EventKind::LineDown, EventKind::LineUp}));
}

TEST_F(EventRecordTest, SizeAndMoveAndWhatWaitEventKeeps) {
    post(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(320, 240));
    // Placed between two size messages to show what a message with no meaning to the layer leaves
    // in the record.
    post(WM_USER + 1, 0, 0);
    post(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    post(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
    post(WM_MOVE, 0, MAKELPARAM(15, 25));
    stop();
    go();
    std::vector<EventRecord> posted;
    for (const EventRecord& r : records)
        if (r.message == WM_SIZE || r.message == WM_MOVE || r.message == WM_USER + 1)
            posted.push_back(r);
    // The window's own size and move messages of its creation came before.
    ASSERT_GE(posted.size(), 5u);
    // Keeps the last five, the ones posted above: of seven entries the first two go. The check
    // before it ensures that end() - 5 does not lie before begin().
    posted.erase(posted.begin(), posted.end() - 5);
    EXPECT_EQ(posted[0].kind, EventKind::Maximized);
    EXPECT_EQ(posted[0].x, 320);
    EXPECT_EQ(posted[0].y, 240);
    EXPECT_EQ(posted[0].sizeType, SIZE_MAXIMIZED);
    // A message that sets nothing: kind 0, x, y and the size type kept.
    EXPECT_EQ(posted[1].kind, EventKind::None);
    EXPECT_EQ(posted[1].x, 320);
    EXPECT_EQ(posted[1].y, 240);
    EXPECT_EQ(posted[1].sizeType, SIZE_MAXIMIZED);
    EXPECT_EQ(posted[2].kind, EventKind::Minimized);
    EXPECT_EQ(posted[3].kind, EventKind::Resized);
    EXPECT_EQ(posted[3].sizeType, SIZE_RESTORED);
    EXPECT_EQ(posted[4].kind, EventKind::Moved);
    EXPECT_EQ(posted[4].x, 15);
    EXPECT_EQ(posted[4].y, 25);
}

TEST_F(EventRecordTest, DoubleClickOnAListItem) {
    script::doubleClick(script::control(mainRef(), listId), POINT{20, 5});
    stop();
    go();
    const auto list = commands(listId);
    std::vector<WORD> codes;
    for (const EventRecord& r : list) {
        EXPECT_EQ(r.kind, EventKind::Command);
        // Other notifications of the list, such as those about the focus, are left out, so that
        // the order of these two codes can be compared exactly.
        if (r.lParamHigh == LBN_SELCHANGE || r.lParamHigh == LBN_DBLCLK)
            codes.push_back(r.lParamHigh);
    }
    // The first click selects the item and the second reports the double click, without another
    // selection change.
    EXPECT_EQ(codes, (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(EventRecordTest, AClickOnTheListWhileTheEditHasTheFocusLeavesTheListsNotification) {
    script::click(script::control(mainRef(), editId));
    // Has to be a step of its own between the two clicks: go() fills records while the script
    // runs, and a clear before go() would find nothing to remove.
    script::step([this] { records.clear(); }, "forget the edit's click");
    script::click(script::control(mainRef(), listId), POINT{20, 5});
    stop();
    go();
    // Focus notifications of both controls came first; the record of the
    // click's message is the list's own notification.
    ASSERT_FALSE(records.empty());
    // Points into records, which stays valid because nothing is added after go() has returned.
    const EventRecord* first = nullptr;
    for (const EventRecord& r : records)
        if (r.message == WM_COMMAND) {
            first = &r;
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->wParam, listId);
    EXPECT_EQ(first->lParamHigh, LBN_SELCHANGE);
    // One click causes several notifications within a single dispatch and each overwrites the
    // record, so only the last is there when waitEvent returns. The focus messages therefore must
    // not show up in any copy.
    for (const EventRecord& r : records) {
        EXPECT_FALSE(r.wParam == editId && r.message == WM_COMMAND) << r.lParamHigh;
        EXPECT_FALSE(r.wParam == listId && r.lParamHigh == LBN_SETFOCUS);
    }
}

TEST_F(EventRecordTest, PollEventOnAnEmptyQueueLeavesEveryFieldZero) {
    EventRecord polled{};
    EventRecord before{};
    run.run([&] {
        buildEventWindow();
        // Fills x, y and the size type first; otherwise the zeros checked below would prove
        // nothing.
        PostMessage(windowHandle(1), WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(99, 77));
        waitEvent();
        before = eventRecord();
        // An outstanding paint would give pollEvent a message to fetch, and the queue would not
        // count as empty.
        user::flushPaints();
        pollEvent();
        polled = eventRecord();
    });
    EXPECT_EQ(before.x, 99);
    EXPECT_EQ(polled.kind, EventKind::None);
    EXPECT_EQ(polled.message, 0);
    EXPECT_EQ(polled.wParam, 0);
    EXPECT_EQ(polled.lParamLow, 0);
    EXPECT_EQ(polled.lParamHigh, 0);
    EXPECT_EQ(polled.window, 0);
    // waitEvent keeps x, y and the size type over a message that sets nothing; pollEvent on an
    // empty queue clears them as well.
    EXPECT_EQ(polled.x, 0);
    EXPECT_EQ(polled.y, 0);
    EXPECT_EQ(polled.sizeType, 0);
}

// Enter in a window that names no default button: the command with id 0 goes
// to the focused push button, else the first default push button, else the
// first push button.
struct Entered {
    EventRecord record{};
    // The start value matches no id of the cases, so a result that was never filled in cannot pass
    // for a button.
    WORD controlId = 0xFFFF; // the id of the control named by the record
};

// Case 0 has A and C with the focus on C, case 1 adds the default button B, case 2 has A and C
// without moving the focus, and case 3 has just the edit control. Returns the record of the first
// WM_COMMAND that waitEvent delivers.
Entered enterWindow(int enterCase) {
    setUnitMode(unitsPixels);
    openWindow(1, 0, 0, 300, 120, "Eingabe", 0, 0, 0, "");
    createControl("", editId, "EDIT", 0x5081, 0x0080, 10, 10, 100, 20);
    if (enterCase != 3) createControl("&A", 11, "BUTTON", 0x5001, 0x0000, 10, 40, 60, 24);
    if (enterCase == 1) createControl("&B", 12, "BUTTON", 0x5001, 0x0001, 80, 40, 60, 24);
    if (enterCase != 3) createControl("&C", 13, "BUTTON", 0x5001, 0x0000, 150, 40, 60, 24);
    endControls();
    showWindowFocused(1);
    // Comes after showWindowFocused, so that call cannot take the focus away from C again.
    if (enterCase == 0) SetFocus(controlHandle(1, 13));
    // Posted, not sent, so that waitEvent fetches it from the queue and can redirect it.
    PostMessage(windowHandle(1), WM_COMMAND, 0, 0);
    while (true) {
        waitEvent();
        if (eventRecord().message == WM_COMMAND) break;
    }
    Entered entered;
    entered.record = eventRecord();
    const WORD control = entered.record.lParamLow;
    // A low word of 0 means that the command names no control, so there is no handle to ask for an
    // id.
    entered.controlId = control != 0 ? WORD(GetDlgCtrlID(control)) : 0;
    return entered;
}

TEST(EnterRetarget, CommandWithId0BecomesAPushButtonsCommand) {
    const struct {
        int scenario;
        WORD id;
        const char* what;
    } cases[] = {
        {0, 13, "focused push button"},
        {1, 12, "first default push button"},
        {2, 11, "first push button"},
        {3, 0, "no push button: id 0 stays"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case keeps the windows and the focus of one from deciding the next.
        testrun::ProgramRun run;
        run.reset();
        Entered entered;
        run.run([&] { entered = enterWindow(c.scenario); });
        EXPECT_EQ(entered.record.wParam, c.id);
        EXPECT_EQ(entered.record.kind, EventKind::Command);
        // 0 is also the value of BN_CLICKED, so a redirected command looks like a click on that
        // button.
        EXPECT_EQ(entered.record.lParamHigh, 0);
        if (c.id != 0) {
            EXPECT_EQ(entered.controlId, c.id);
        } else {
            EXPECT_EQ(entered.record.lParamLow, 0);
        }
    }
}

TEST(MenuCommand, CommandsOutsideTheDialogHandlingWithoutControlOrWithCode1) {
    EventRecord menu{}, selChange{}, clicked{};
    testrun::ProgramRun run;
    run.reset();
    run.run([&] {
        buildEventWindow();
        const HWND w = windowHandle(1);
        const HWND button = controlHandle(1, buttonId);
        // No control handle in lParam, so the command counts as a menu command.
        SendMessage(w, WM_COMMAND, 5, 0);
        menu = eventRecord();
        // LBN_SELCHANGE has the value 1, the code that an accelerator's command carries in the
        // same place. The code decides here, although a control handle is present, and the kind
        // becomes MenuCommand.
        SendMessage(w, WM_COMMAND, listId, MAKELPARAM(controlHandle(1, listId), LBN_SELCHANGE));
        selChange = eventRecord();
        // A control handle together with code 0 gives the ordinary Command.
        SendMessage(w, WM_COMMAND, buttonId, MAKELPARAM(button, BN_CLICKED));
        clicked = eventRecord();
    });
    EXPECT_EQ(menu.kind, EventKind::MenuCommand);
    EXPECT_EQ(menu.wParam, 5);
    EXPECT_EQ(selChange.kind, EventKind::MenuCommand);
    EXPECT_EQ(clicked.kind, EventKind::Command);
}

} // namespace
