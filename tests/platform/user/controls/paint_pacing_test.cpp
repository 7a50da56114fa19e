// Frames while a program polls: a list that grows by hundreds of rows between
// polls is painted and presented at most once per frame interval, and what
// the screen shows once the program waits is the whole list.
#include "button_parent.h"

#include "platform/display/headless/headless.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace buttontest {
namespace {

constexpr int kFrameMs = 16;

int presents() {
    return script::backend().surfaces().at(user::surfaceOf(parent())).presents;
}

// Three polls, each message taken handled, as a tree search does between listings.
int poll() {
    int paints = 0;
    for (int i = 0; i < 3; ++i) {
        MSG m;
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) continue;
        paints += m.message == WM_PAINT;
        DispatchMessage(&m);
    }
    return paints;
}

HWND makeList() {
    return makeControl("ListBox", "", WS_BORDER | WS_VSCROLL | LBS_SORT, 5, RECT{10, 10, 250, 190});
}

// Each row sorts first, so every add moves the visible rows.
void addRow(HWND list, int n) {
    const std::string text = "Zeile " + std::to_string(100000 - n);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::vector<std::uint32_t> shownFrame() {
    return script::backend().surfaces().at(user::surfaceOf(parent())).pixels;
}

TEST(PaintPacing, APollingProgramGetsOnePaintAndOnePresentPerFrame) {
    freshParent();
    script::backend().setFrameIntervalMs(kFrameMs);
    const HWND list = makeList();
    user::flushPaints();
    const int before = presents();
    int paints = 0;
    // 600 rows over 30 ms of the clock: two frame intervals.
    for (int n = 0; n < 600; ++n) {
        addRow(list, n);
        paints += poll();
        if (n % 100 == 99) script::backend().advance(5);
    }
    EXPECT_GE(presents() - before, 1) << "the list is shown while it grows";
    EXPECT_LE(presents() - before, 3) << "at most one frame per interval, the first at once";
    EXPECT_LE(paints, 3 * 2) << "the list and its frame, once per frame";
}

TEST(PaintPacing, WithoutFramesEveryPollPresents) {
    freshParent();
    const HWND list = makeList();
    user::flushPaints();
    const int before = presents();
    for (int n = 0; n < 100; ++n) {
        addRow(list, n);
        poll();
    }
    EXPECT_EQ(presents() - before, 100) << "the headless default: each change when idle";
}

TEST(PaintPacing, AFrameIsDueOnceTheIntervalHasPassed) {
    freshParent();
    script::backend().setFrameIntervalMs(kFrameMs);
    const HWND list = makeList();
    user::flushPaints();
    addRow(list, 0);
    EXPECT_EQ(poll(), 0) << "just presented: the change waits for the next frame";
    script::backend().advance(kFrameMs);
    EXPECT_GT(poll(), 0) << "a frame later it is painted";
    const int shown = presents();
    addRow(list, 1);
    EXPECT_EQ(poll(), 0) << "within the frame: no paint";
    EXPECT_EQ(presents(), shown);
    script::backend().advance(kFrameMs);
    EXPECT_GT(poll(), 0) << "the next frame";
    EXPECT_EQ(presents(), shown + 1);
}

TEST(PaintPacing, TheScreenEndsAsAnUnpacedOneWould) {
    std::vector<std::vector<std::uint32_t>> frames;
    for (const int interval : {0, kFrameMs}) {
        SCOPED_TRACE(interval);
        freshParent();
        script::backend().setFrameIntervalMs(interval);
        const HWND list = makeList();
        user::flushPaints();
        for (int n = 0; n < 300; ++n) {
            addRow(list, n);
            poll();
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        user::flushPaints(); // what a waiting program gets: every paint, then the screen
        frames.push_back(shownFrame());
    }
    EXPECT_EQ(frames[0], frames[1]);
}

// Where the backend paces presents to frames (each present renders the
// whole window, or the compositor takes one buffer per frame), what controls
// draw at once (four buttons disabled in a row, as a search does at its
// start) goes out at most once per frame; the rest is shown by the next
// frame's poll, or by the next present a frame later, and the screen ends as
// it would have with every present made.
TEST(PaintPacing, WhereTheBackendPacesFramesWhatIsDrawnAtOnceIsPacedToo) {
    std::vector<std::vector<std::uint32_t>> frames;
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        freshParent();
        script::backend().setFrameIntervalMs(kFrameMs);
        script::backend().setPacesDrawnFrames(whole);
        std::vector<HWND> buttons;
        for (int i = 0; i < 4; ++i)
            buttons.push_back(makeControl("Button", "Knopf", BS_PUSHBUTTON, 10 + i,
                                          RECT{10 + 70 * i, 10, 70 + 70 * i, 40}));
        user::flushPaints();
        script::backend().advance(kFrameMs);
        const int before = presents();
        for (HWND b : buttons)
            EnableWindow(b, FALSE);
        if (!whole) {
            EXPECT_EQ(presents() - before, 4) << "each at once";
        } else {
            EXPECT_EQ(presents() - before, 1) << "the first at once, the others held back";
            poll();
            EXPECT_EQ(presents() - before, 1) << "within the frame";
            script::backend().advance(kFrameMs);
            poll();
            EXPECT_EQ(presents() - before, 2) << "the next frame shows the others";
            EnableWindow(buttons[0], TRUE);
            EXPECT_EQ(presents() - before, 2) << "held back again";
            script::backend().advance(kFrameMs);
            EnableWindow(buttons[1], TRUE);
            EXPECT_EQ(presents() - before, 3) << "a frame later the next drawing goes out with it";
            EnableWindow(buttons[0], FALSE);
            EnableWindow(buttons[1], FALSE);
        }
        user::flushPaints(); // what a program that waits gets: every paint, then the screen
        frames.push_back(shownFrame());
    }
    EXPECT_EQ(frames[0], frames[1]);
}

} // namespace
} // namespace buttontest
