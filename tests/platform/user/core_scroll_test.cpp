// A window's own scroll bars: range, position, shown while the range is not
// empty, the client area giving way, hit testing; SB_CTL reaching the control
// as SBM_ messages.
#include "core_recorder.h"

#include "platform/user/window_scroll.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

// Checks the scroll bar state a window keeps for itself, mainly on a bordered child of 100 by 80
// with a vertical bar. Range, visibility and client size depend on each other, so the tests change
// one through the scroll calls and read the others back, along with the messages sent. The last
// test uses a recording window in place of a scroll bar control, which shows that calls with
// SB_CTL become messages to that window.
class CoreScroll : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Rollen", WS_POPUP, 300, 200);
        list = coretest::makeChild(top, 1, 10, 10, 100, 80, WS_VISIBLE | WS_BORDER | WS_VSCROLL);
        ShowWindow(top, SW_SHOW);
    }
    HWND top = 0, list = 0;
};

TEST_F(CoreScroll, AnEmptyRangeHidesTheBarAndTheClientAreaGrows) {
    RECT c;
    GetClientRect(list, &c);
    // The left border takes 1 pixel and the bar 17. As the bar lies over the right border, that
    // border costs nothing more and 82 pixels remain.
    EXPECT_EQ(c.right, 100 - 17 - 1) << "the bar overlaps the right border";
    int lo = -1, hi = -1;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    coretest::clearLog();
    // Equal limits make the range empty, which clears WS_VSCROLL. Without the bar both borders
    // count again: 100 - 2 = 98 wide and 80 - 2 = 78 high, as the single WM_SIZE reports.
    SetScrollRange(list, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    GetClientRect(list, &c);
    EXPECT_EQ(c.right, 98);
    ASSERT_EQ(logOf(WM_SIZE, list).size(), 1u);
    EXPECT_EQ(logOf(WM_SIZE, list)[0].lParam, MAKELPARAM(98, 78));
    SetScrollRange(list, SB_VERT, 0, 20, TRUE);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    // Here the bar is hidden and shown directly, with the range of 0 to 20 left alone; the client
    // width goes back to 82.
    ShowScrollBar(list, SB_VERT, FALSE);
    EXPECT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    ShowScrollBar(list, SB_VERT, TRUE);
    GetClientRect(list, &c);
    EXPECT_EQ(c.right, 82);
}

TEST_F(CoreScroll, PositionsAreClampedAndThePreviousOneReturned) {
    SetScrollRange(list, SB_VERT, 0, 20, FALSE);
    // Each call returns the position held before it. The requests 5, 50 and -3 are stored as 5, 20
    // and 0, so the results are 0, 5 and 20.
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 5, TRUE), 0);
    EXPECT_EQ(SetScrollPos(list, SB_VERT, 50, TRUE), 5);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 20);
    EXPECT_EQ(SetScrollPos(list, SB_VERT, -3, FALSE), 20);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);
    SetScrollPos(list, SB_VERT, 15, FALSE);
    SetScrollRange(list, SB_VERT, 0, 10, FALSE);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 10) << "a smaller range pulls the position in";
    user::WindowScrollInfo info;
    ASSERT_TRUE(user::windowScrollInfo(list, SB_VERT, &info));
    EXPECT_TRUE(info.shown);
    EXPECT_EQ(info.maxPos, 10);
    // SB_CTL names a control and not one of the window's own bars, so there is nothing to report
    // for it.
    EXPECT_FALSE(user::windowScrollInfo(list, SB_CTL, &info));
}

TEST_F(CoreScroll, TheBarIsHitAsVScrollAndLiesAtTheRight) {
    RECT bar;
    // The rectangle counts from the window's outer corner, border included: 100 - 17 = 83 on the
    // left, and the full height of 80.
    ASSERT_TRUE(user::windowScrollBarRect(list, SB_VERT, &bar));
    EXPECT_EQ(bar.right, 100);
    EXPECT_EQ(bar.left, 83);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, 80);
    EXPECT_FALSE(user::windowScrollBarRect(list, SB_HORZ, &bar));
    RECT wr;
    GetWindowRect(list, &wr);
    auto hit = [&](int x, int y) {
        // WM_NCHITTEST expects screen coordinates, so the window's position is added. The casts to
        // WORD keep each value within its half of lParam.
        return SendMessage(list, WM_NCHITTEST, 0, MAKELPARAM(WORD(wr.left + x), WORD(wr.top + y)));
    };
    // x 90 falls in the bar from 83 to 99, 40 in the client area, 0 on the left border, and 200 is
    // past the width of 100.
    EXPECT_EQ(hit(90, 40), HTVSCROLL);
    EXPECT_EQ(hit(40, 40), HTCLIENT);
    EXPECT_EQ(hit(0, 40), HTBORDER);
    EXPECT_EQ(hit(200, 40), HTNOWHERE);
}

TEST_F(CoreScroll, ScrollBarControlsGetTheCallsAsMessages) {
    // This is an ordinary recording window, which is enough because the calls only have to arrive
    // as messages.
    const HWND bar = coretest::makeChild(top, 2, 150, 10, 17, 100);
    SetScrollRange(bar, SB_CTL, 0, 42, TRUE);
    SetScrollPos(bar, SB_CTL, 7, FALSE);
    GetScrollPos(bar, SB_CTL);
    int lo = 0, hi = 0;
    GetScrollRange(bar, SB_CTL, &lo, &hi);
    std::vector<UINT> got;
    // The filter keeps just the scroll bar messages, as the log also holds those from creating the
    // window.
    for (const auto& l : logOf(0, bar))
        if (l.message >= SBM_SETPOS && l.message <= SBM_SETRANGEREDRAW) got.push_back(l.message);
    // The first entry is the redrawing variant because SetScrollRange was called with TRUE. The
    // order must match the four calls above.
    EXPECT_EQ(got, (std::vector<UINT>{SBM_SETRANGEREDRAW, SBM_SETPOS, SBM_GETPOS, SBM_GETRANGE}));
    EXPECT_EQ(logOf(SBM_SETRANGEREDRAW, bar)[0].lParam, 42);
    EXPECT_EQ(logOf(SBM_SETPOS, bar)[0].wParam, 7);
    // For a control this hides the window itself and not a bar inside it.
    ShowScrollBar(bar, SB_CTL, FALSE);
    EXPECT_FALSE(IsWindowVisible(bar));
}

} // namespace
