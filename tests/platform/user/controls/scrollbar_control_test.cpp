// The scroll bar control and the window scroll bars, driven by the mouse as a
// user drives them: arrows, page areas, holding the button, dragging the thumb.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a scroll bar control, and the bars a window owns, through scripted mouse and key input,
// and compares the scroll messages that reach the recording parent with the expected ones. The
// script calls queue steps and nothing happens until the message loop runs, so the mouse and key
// tests end by running it, and locals captured by reference must live until then. Messages pile up
// in the shared parent state; a check that is followed by more input clears them first. Range and
// position are set and read directly, without the loop.
constexpr int kBarId = 201;
// The viewer's bar: 18 wide, 200 high, SBS_VERT.
constexpr RECT kBarRect{20, 20, 38, 220};

// One scroll message with its fields unpacked. The members stand in the order the expected lists
// are written in, and the defaulted comparison lets whole vectors be compared at once.
struct Scroll {
    UINT message;
    WORD code;
    int pos;
    HWND from;
    bool operator==(const Scroll&) const = default;
};

// Filters the parent's notes down to scroll messages, in arrival order. The position was stored as
// an unsigned WORD, so it is read back as signed: 0xFFFF comes out as -1, not 65535. The result is
// a copy and outlives a later clear of the notes.
std::vector<Scroll> scrolls() {
    std::vector<Scroll> out;
    for (const auto& n : listtest::notes())
        if (n.message == WM_VSCROLL || n.message == WM_HSCROLL)
            out.push_back(Scroll{n.message, n.idOrCode, static_cast<std::int16_t>(n.code), n.from});
    return out;
}

// For checks where the order of the codes matters but positions and senders do not.
std::vector<WORD> codesOf(const std::vector<Scroll>& s) {
    std::vector<WORD> out;
    for (const auto& x : s)
        out.push_back(x.code);
    return out;
}

class ScrollBarControl : public ::testing::Test {
  protected:
    // The parent comes first because creating it resets the platform and the recorded state. The
    // notes are emptied last, so each test starts with none from the set-up.
    void SetUp() override {
        parent = listtest::freshParent(400, 300);
        bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, kBarRect.left,
                           kBarRect.top, kBarRect.right - kBarRect.left,
                           kBarRect.bottom - kBarRect.top, parent, static_cast<HMENU>(kBarId), 0,
                           nullptr);
        ASSERT_TRUE(IsWindow(bar));
        // The range goes before the position, since a position is clamped to the range in force
        // when it is set.
        SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
        SetScrollPos(bar, SB_CTL, 5, TRUE);
        listtest::notes().clear();
    }
    // Points of the parts, in the bar's client coordinates (200 high, arrows 17).
    static POINT upArrow() { return POINT{9, 8}; }
    static POINT downArrow() { return POINT{9, 192}; }
    // Both page points count on the thumb being at position 5, where it covers rows 92 to 108. At
    // position 0 it covers 16 to 32 and would lie under row 30; at position 10 it covers 167 to
    // 183 and would lie under row 170.
    static POINT pageAbove() { return POINT{9, 30}; }
    static POINT pageBelow() { return POINT{9, 170}; }
    // The first pixel row of the thumb: it moves over 200 - 2 * 16 - 17 pixels.
    static int thumbTop(int pos) { return 16 + (pos * 151 + 5) / 10; }

    HWND parent = 0, bar = 0;
};

TEST_F(ScrollBarControl, RangeAndPositionAreKeptAndClamped) {
    struct Case {
        int minPos, maxPos; // the range set before (min > max: left as it is)
        int set;
        int previous;
        int now;
    };
    // The rows run in order and build on each other, as `previous` is what the row before left,
    // moved into the new range. After the third row the position is 0; the range 2 to 4 lifts it
    // to 2, so the fourth row gets 2 back. In the last row the range 0 to 0 pulls 55 down to 0.
    const Case cases[] = {{1, 0, 7, 5, 7}, {1, 0, 20, 7, 10},   {1, 0, -3, 10, 0}, {2, 4, 3, 2, 3},
                          {2, 4, 9, 3, 4}, {0, 100, 55, 4, 55}, {0, 0, 5, 0, 0}};
    for (const Case& c : cases) {
        if (c.minPos <= c.maxPos) SetScrollRange(bar, SB_CTL, c.minPos, c.maxPos, FALSE);
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, c.set, TRUE), c.previous) << c.set;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.now) << c.set;
    }
    // The position is 0 from the last row, below the new minimum, so it has to rise to 3 without a
    // SetScrollPos.
    SetScrollRange(bar, SB_CTL, 3, 8, TRUE);
    int minPos = 0, maxPos = 0;
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 3);
    EXPECT_EQ(maxPos, 8);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 3) << "a new range takes the position into it";
    EXPECT_TRUE(scrolls().empty()) << "setting the bar reports nothing";
}

TEST_F(ScrollBarControl, WindowBarsKeepTheirRangeAndPositionToo) {
    const HWND child = listtest::recordingChild(parent, WS_BORDER | WS_VSCROLL | WS_HSCROLL,
                                                RECT{100, 20, 300, 200}, 300);
    // The vertical bar is left at 20, yet the horizontal one must still report 0 as its first
    // previous position: the two bars of a window share no state.
    for (const int which : {SB_VERT, SB_HORZ}) {
        SetScrollRange(child, which, 0, 20, TRUE);
        EXPECT_EQ(SetScrollPos(child, which, 7, TRUE), 0);
        EXPECT_EQ(GetScrollPos(child, which), 7);
        EXPECT_EQ(SetScrollPos(child, which, 25, TRUE), 7);
        EXPECT_EQ(GetScrollPos(child, which), 20);
        int minPos = -1, maxPos = -1;
        GetScrollRange(child, which, &minPos, &maxPos);
        EXPECT_EQ(minPos, 0);
        EXPECT_EQ(maxPos, 20);
    }
}

TEST_F(ScrollBarControl, AClickSendsOneStepThenEndScrollAndLeavesTheThumb) {
    struct Case {
        POINT at;
        WORD code;
    };
    const Case cases[] = {{upArrow(), SB_LINEUP},
                          {downArrow(), SB_LINEDOWN},
                          {pageAbove(), SB_PAGEUP},
                          {pageBelow(), SB_PAGEDOWN}};
    for (const Case& c : cases) {
        script::click(script::window(bar), c.at);
        // The case is captured by copy because the check runs later, when the loop variable is
        // gone.
        script::check([&, c] {
            const std::vector<Scroll> expected = {{WM_VSCROLL, c.code, 0, bar},
                                                  {WM_VSCROLL, SB_ENDSCROLL, 0, bar}};
            EXPECT_EQ(scrolls(), expected) << "code " << c.code;
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5) << "the owner moves the thumb, not the bar";
            // Without this the next click's check would also see this click's two messages.
            listtest::notes().clear();
        });
    }
    listtest::runSteps();
}

TEST_F(ScrollBarControl, HoldingTheButtonRepeatsTheStepInsideOneDispatch) {
    script::hold(script::window(bar), 1000, downArrow());
    script::check([&] {
        const auto got = scrolls();
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got.back().code, SB_ENDSCROLL);
        // The closing SB_ENDSCROLL is not a step, so it is left out of the count.
        const std::size_t steps = got.size() - 1;
        // One at once, then after 400 ms and every 50 ms until the release at 1000 ms.
        EXPECT_GE(steps, 12u);
        // Steps at 0, 400, 450 and so on to 950 ms make 13. A tick right at the release would make
        // 14, and one lost tick 12, hence the two bounds.
        EXPECT_LE(steps, 14u);
        for (std::size_t i = 0; i < steps; ++i)
            EXPECT_EQ(got[i].code, SB_LINEDOWN) << i;
        listtest::notes().clear();
    });
    script::hold(script::window(bar), 300, pageAbove());
    script::check([&] {
        EXPECT_EQ(codesOf(scrolls()), (std::vector<WORD>{SB_PAGEUP, SB_ENDSCROLL}))
            << "no repeat before the first delay";
    });
    // Each message the loop dispatches, with the scroll messages its dispatch gave.
    std::vector<std::pair<UINT, std::size_t>> dispatched;
    // The closing step must be queued before the loop below starts, since GetMessage returns 0,
    // and the loop ends, when the parent is destroyed. The loop is written out here to count the
    // notes around every dispatch.
    listtest::quitStep();
    script::run([&] {
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            const std::size_t before = listtest::notes().size();
            TranslateMessage(&m);
            DispatchMessage(&m);
            const std::size_t added = listtest::notes().size() - before;
            if (added > 0) dispatched.emplace_back(m.message, added);
        }
    });
    // Each press runs its steps, their repeats and the release inside its own
    // dispatch: the program's loop never sees the release of a held arrow.
    const std::vector<std::pair<UINT, std::size_t>> expected = {{WM_LBUTTONDOWN, 13},
                                                                {WM_LBUTTONDOWN, 2}};
    // The first entry is a lower bound, 12 steps and the end message, because the number of
    // repeats may vary. The second is exact: one page step and its end.
    ASSERT_EQ(dispatched.size(), 2u);
    EXPECT_EQ(dispatched[0].first, expected[0].first);
    EXPECT_GE(dispatched[0].second, expected[0].second);
    EXPECT_EQ(dispatched[1], expected[1]);
}

TEST_F(ScrollBarControl, APageStepRepeatsUntilTheThumbReachesThePointer) {
    // An owner that moves the thumb by each step, as the program does.
    HWND b = bar;
    listtest::parentState().onScroll = [b](WORD code) {
        const int pos = GetScrollPos(b, SB_CTL);
        // The handler also gets SB_ENDSCROLL, which must not move the thumb.
        if (code == SB_PAGEDOWN) SetScrollPos(b, SB_CTL, pos + 1, TRUE);
    };
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    // Below the thumb at the place that position 4 gives it.
    const POINT at{9, thumbTop(4) + 8};
    // The pointer is on row 84. At position 3 the thumb covers rows 61 to 77, still above it; at
    // position 4 it covers 76 to 92 and reaches it. The fourth step is due at about 500 ms, so the
    // stop comes from the thumb and not from the release at 3000 ms.
    script::hold(script::window(bar), 3000, at);
    script::check([&] {
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4)
            << "it stopped where the thumb came under the pointer";
        const auto got = codesOf(scrolls());
        EXPECT_EQ(got.back(), SB_ENDSCROLL);
        // Four page steps from 0 to 4, then the end message.
        EXPECT_EQ(got.size(), 5u);
    });
    listtest::runSteps();
}

TEST_F(ScrollBarControl, DraggingTheThumbTracksAndReportsThePositionAtRelease) {
    // The thumb of position 5 starts at row 92, so this grabs it at row 100, near its middle.
    // Position 8 starts at row 137, which makes the drag 45 rows long.
    const int grab = thumbTop(5) + 8;
    script::drag(script::window(bar), POINT{9, grab}, POINT{9, grab + (thumbTop(8) - thumbTop(5))});
    script::check([&] {
        const auto got = scrolls();
        ASSERT_GE(got.size(), 3u);
        int last = 5;
        // The last two messages are the release and the end. Writing `i + 2 < size` avoids
        // subtracting from an unsigned size. Each track message must carry a larger position than
        // the one before, so a repeated position fails too.
        for (std::size_t i = 0; i + 2 < got.size(); ++i) {
            EXPECT_EQ(got[i].code, SB_THUMBTRACK) << i;
            EXPECT_GT(got[i].pos, last) << "moving down";
            last = got[i].pos;
        }
        EXPECT_EQ(got[got.size() - 2], (Scroll{WM_VSCROLL, SB_THUMBPOSITION, 8, bar}));
        EXPECT_EQ(got.back(), (Scroll{WM_VSCROLL, SB_ENDSCROLL, 0, bar}));
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5) << "the owner sets the position";
        listtest::notes().clear();
    });
    // Dragged beyond the ends, the position stops at the range's ends.
    script::drag(script::window(bar), POINT{9, grab}, POINT{9, 400});
    script::check([&] {
        const auto got = scrolls();
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[got.size() - 2].code, SB_THUMBPOSITION);
        EXPECT_EQ(got[got.size() - 2].pos, 10);
        listtest::notes().clear();
    });
    // No owner moves the thumb in this test, so it is back at position 5 after each drag and the
    // same grab row hits it again.
    script::drag(script::window(bar), POINT{9, grab}, POINT{9, -100});
    script::check([&] {
        const auto got = scrolls();
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[got.size() - 2].pos, 0);
    });
    listtest::runSteps();
}

TEST_F(ScrollBarControl, AHorizontalBarReportsWithHScroll) {
    const HWND horizontal = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 100,
                                         250, 200, 17, parent, static_cast<HMENU>(202), 0, nullptr);
    SetScrollRange(horizontal, SB_CTL, 0, 4, FALSE);
    // Columns 8 and 192 of a bar 200 wide lie on the left and the right arrow.
    script::click(script::window(horizontal), POINT{8, 8});
    script::click(script::window(horizontal), POINT{192, 8});
    script::check([&] {
        const std::vector<Scroll> expected = {{WM_HSCROLL, SB_LINELEFT, 0, horizontal},
                                              {WM_HSCROLL, SB_ENDSCROLL, 0, horizontal},
                                              {WM_HSCROLL, SB_LINERIGHT, 0, horizontal},
                                              {WM_HSCROLL, SB_ENDSCROLL, 0, horizontal}};
        EXPECT_EQ(scrolls(), expected);
    });
    listtest::runSteps();
}

// Tries an arrow and the thumb, as they take different paths in the enabled bar. Not even an
// SB_ENDSCROLL may arrive.
TEST_F(ScrollBarControl, ADisabledBarIgnoresTheMouse) {
    EnableWindow(bar, FALSE);
    script::click(script::window(bar), downArrow());
    script::drag(script::window(bar), POINT{9, thumbTop(5) + 8}, POINT{9, 150});
    script::check([&] { EXPECT_TRUE(scrolls().empty()); });
    listtest::runSteps();
}

TEST_F(ScrollBarControl, ATabStopBarTakesTheFocusAndAnswersKeys) {
    const HWND focusable =
        CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 100, 20, 18,
                     200, parent, static_cast<HMENU>(202), 0, nullptr);
    SetScrollRange(focusable, SB_CTL, 0, 10, FALSE);
    script::click(script::window(bar), pageBelow());
    script::check([&] {
        EXPECT_NE(GetFocus(), bar) << "a bar without WS_TABSTOP leaves the focus";
        listtest::notes().clear();
    });
    // This click must come before the keys, because it gives the bar the focus they go to. Its own
    // page messages are cleared in the check that follows.
    script::click(script::window(focusable), POINT{9, 170});
    script::check([&] {
        EXPECT_EQ(GetFocus(), focusable);
        listtest::notes().clear();
    });
    for (const WORD k : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
        script::key(k);
    script::check([&] {
        const std::vector<WORD> expected = {SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL,
                                            SB_PAGEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL,
                                            SB_TOP,      SB_ENDSCROLL, SB_BOTTOM, SB_ENDSCROLL};
        EXPECT_EQ(codesOf(scrolls()), expected);
        // The fixture's other bar has the same parent, so the sender is checked as well as the
        // codes.
        for (const auto& s : scrolls())
            EXPECT_EQ(s.from, focusable);
    });
    listtest::runSteps();
}

TEST_F(ScrollBarControl, TheWindowsOwnBarsReportToTheWindowWithoutAHandle) {
    const HWND child =
        listtest::recordingChild(parent, WS_BORDER | WS_VSCROLL, RECT{100, 20, 300, 220}, 300);
    SetScrollRange(child, SB_VERT, 0, 10, TRUE);
    SetScrollPos(child, SB_VERT, 5, TRUE);
    RECT client;
    GetClientRect(child, &client);
    const int x = client.right + 8; // on the bar, right of the client area
    // The bar lies outside the client area, so x is beyond client.right although the point is in
    // client coordinates.
    script::click(script::window(child), POINT{x, client.bottom - 6});
    script::check([&] {
        const std::vector<Scroll> expected = {{WM_VSCROLL, SB_LINEDOWN, 0, 0},
                                              {WM_VSCROLL, SB_ENDSCROLL, 0, 0}};
        EXPECT_EQ(scrolls(), expected);
        // The sender is 0 here, so the receiving window is what tells the child's bar apart.
        // Parent and child share one window procedure and one list of notes.
        for (const auto& n : listtest::notes())
            EXPECT_EQ(n.to, child);
        listtest::notes().clear();
    });
    // The bar is as tall as the client area; the thumb of position 5 in its middle.
    const int middle = client.bottom / 2;
    // The line step before left the thumb at position 5, as nobody answered it. Ending 50 rows
    // below the bar must give the maximum, 10, and no more.
    script::drag(script::window(child), POINT{x, middle}, POINT{x, client.bottom + 50});
    script::check([&] {
        const auto got = scrolls();
        ASSERT_GE(got.size(), 3u);
        EXPECT_EQ(got.front().code, SB_THUMBTRACK);
        EXPECT_EQ(got[got.size() - 2], (Scroll{WM_VSCROLL, SB_THUMBPOSITION, 10, 0}));
        EXPECT_EQ(got.back().code, SB_ENDSCROLL);
    });
    listtest::runSteps();
}

} // namespace
