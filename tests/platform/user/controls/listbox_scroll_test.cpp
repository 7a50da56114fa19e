// The list box's window bars: shown when needed, and the view they move.
#include "listbox_test_parent.h"

#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using listtest::add;

// Checks when a list box shows its scroll bars and how the view follows the selection, scroll
// messages and mouse clicks on the arrows. Whether a bar is shown is read from the window style,
// which the list changes as items or the horizontal extent change. The vertical bar counts in
// items and the horizontal one in pixels, and the tests compare the scroll position with the top
// item or with the pixels drawn. The expected values come from the measured client area, so they
// don't depend on the font's height. Clicks are queued and take effect in listtest::runSteps() at
// the end of a test.
bool barShown(HWND hwnd, DWORD bit) {
    return (GetWindowLong(hwnd, GWL_STYLE) & bit) != 0;
}

// The client area leaves out a shown bar, so this width shrinks when the vertical bar appears and
// grows back when it goes.
int clientWidth(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right;
}

int visibleItems(HWND list) {
    RECT r;
    GetClientRect(list, &r);
    // Division drops a row that is only partly visible, which matches the full last page the tests
    // expect.
    return r.bottom / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
}

TEST(ListBoxScroll, VerticalBarShowsOnlyWhileTheItemsDoNotFit) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    EXPECT_FALSE(barShown(list, WS_VSCROLL)) << "an empty list has no bar";
    // Measured while the list is still empty; the height that counts is the same with or without
    // the vertical bar.
    const int fit = visibleItems(list);
    ASSERT_GT(fit, 2);
    const int wide = clientWidth(list);
    for (int i = 0; i < fit; ++i)
        add(list, "item " + std::to_string(10 + i));
    EXPECT_FALSE(barShown(list, WS_VSCROLL)) << fit << " items fit";
    add(list, "one more");
    EXPECT_TRUE(barShown(list, WS_VSCROLL));
    // The -1 values can't be a real answer here, so they show whether GetScrollRange filled both
    // in.
    int minPos = -1, maxPos = -1;
    GetScrollRange(list, SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 1) << "the range is count - visible";
    EXPECT_LT(clientWidth(list), wide) << "the bar takes its room from the items";
    // With fit + 1 items already there, five more make fit + 6, and the range becomes 6.
    for (int i = 0; i < 5; ++i)
        add(list, "more " + std::to_string(i));
    GetScrollRange(list, SB_VERT, &minPos, &maxPos);
    EXPECT_EQ(maxPos, 6);
    // Emptying the list must also hide the bar and give its width back to the items.
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_FALSE(barShown(list, WS_VSCROLL));
    EXPECT_EQ(clientWidth(list), wide);
}

TEST(ListBoxScroll, SelectingAnItemScrollsItIntoView) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    for (int i = 0; i < 40; ++i)
        add(list, "item " + std::to_string(100 + i));
    const int fit = visibleItems(list);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 30, 0), 30);
    // Going down, the view moves just far enough to put the item in the last row: with 7 rows the
    // top is 30 - 7 + 1 = 24.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - fit + 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 30 - fit + 1);
    SendMessage(list, LB_SETCURSEL, 2, 0);
    // Item 2 lies above the view, so going up it becomes the top row.
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
    // 39 is a valid index and is accepted, but with 7 rows the view stops at 33. Index 40 is one
    // past the end and is refused.
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 39, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 40 - fit) << "the last page stays full";
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 40, 0), LB_ERR);
}

TEST(ListBoxScroll, ScrollMessagesOfItsOwnBarMoveTheView) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    for (int i = 0; i < 40; ++i)
        add(list, "item " + std::to_string(100 + i));
    const int fit = visibleItems(list);
    struct Case {
        WORD code;
        int pos;
        int top;
    };
    // Each case starts from the top item the one before left. With 7 rows, Page Down goes from 1
    // to 8 and Page Up back to 1; the next Page Up would reach -6 and stops at 0. Only the two
    // thumb codes use pos.
    const Case cases[] = {
        {SB_LINEDOWN, 0, 1},       {SB_LINEDOWN, 0, 2},        {SB_LINEUP, 0, 1},
        {SB_PAGEDOWN, 0, 1 + fit}, {SB_PAGEUP, 0, 1},          {SB_PAGEUP, 0, 0},
        {SB_LINEUP, 0, 0},         {SB_THUMBTRACK, 17, 17},    {SB_THUMBPOSITION, 25, 25},
        {SB_BOTTOM, 0, 40 - fit},  {SB_LINEDOWN, 0, 40 - fit}, {SB_TOP, 0, 0},
        {SB_ENDSCROLL, 0, 0}};
    for (const Case& c : cases) {
        SendMessage(list, WM_VSCROLL, c.code, MAKELPARAM(static_cast<WORD>(c.pos), 0));
        EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), c.top) << "code " << c.code;
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.top) << "the list moves its own thumb";
    }
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR) << "scrolling selects nothing";
}

TEST(ListBoxScroll, HorizontalBarShowsOnlyForAnExtentWiderThanTheList) {
    const HWND parent = listtest::freshParent();
    // The two lists differ in WS_HSCROLL at creation, which decides whether a wide extent may show
    // a bar at all.
    const HWND wideList =
        listtest::makeList(parent, listtest::kListStyle | WS_HSCROLL, RECT{10, 10, 160, 130}, 101);
    const HWND narrowList =
        listtest::makeList(parent, listtest::kListStyle, RECT{200, 10, 350, 130}, 102);
    add(wideList, "a");
    add(narrowList, "a");
    EXPECT_FALSE(barShown(wideList, WS_HSCROLL));
    // Taken while no bar is shown; the single item needs no vertical bar, so this width stays
    // valid for the whole test.
    const int width = clientWidth(wideList);

    SendMessage(wideList, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    EXPECT_FALSE(barShown(wideList, WS_HSCROLL)) << "an extent as wide as the list fits";
    EXPECT_EQ(SendMessage(wideList, LB_GETHORIZONTALEXTENT, 0, 0), width);

    SendMessage(wideList, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width + 50), 0);
    EXPECT_TRUE(barShown(wideList, WS_HSCROLL));
    int minPos = -1, maxPos = -1;
    GetScrollRange(wideList, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 50) << "pixels beyond the list's width";

    SendMessage(narrowList, LB_SETHORIZONTALEXTENT, 1000, 0);
    EXPECT_FALSE(barShown(narrowList, WS_HSCROLL)) << "without WS_HSCROLL no bar";

    // An extent narrower than the list hides the bar again, although the style was asked for at
    // creation.
    SendMessage(wideList, LB_SETHORIZONTALEXTENT, 10, 0);
    EXPECT_FALSE(barShown(wideList, WS_HSCROLL));
}

// The leftmost column of a row whose pixel is not the list's white.
int firstInkColumn(HWND list, int y) {
    RECT r;
    GetClientRect(list, &r);
    for (int x = 0; x < r.right; ++x)
        if (script::pixel(list, x, y) != RGB(255, 255, 255)) return x;
    // -1 means the row has nothing but white up to the right edge.
    return -1;
}

TEST(ListBoxScroll, HorizontalScrollingMovesTheItemsSidewaysInPixels) {
    const HWND parent = listtest::freshParent();
    const HWND list =
        listtest::makeList(parent, listtest::kListStyle | WS_HSCROLL, RECT{10, 10, 160, 130}, 101);
    // The leading spaces leave room to move left without the first ink leaving the view, and the
    // upright bars give a sharp edge to measure at the row's middle line.
    add(list, "            |||| a rather long first item of the list"); // ink well inside
    SendMessage(list, LB_SETHORIZONTALEXTENT, 400, 0);
    const int itemHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    const int row = itemHeight / 2;
    const int before = firstInkColumn(list, row);
    // Also stops the test if no ink was found, since -1 is below 20.
    ASSERT_GE(before, 20);

    SendMessage(list, WM_HSCROLL, SB_THUMBPOSITION, MAKELPARAM(1, 0));
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 1);
    // Scrolling right moves the items left, so the first ink is found at a smaller x.
    EXPECT_EQ(firstInkColumn(list, row), before - 1) << "one pixel per position";

    SendMessage(list, WM_HSCROLL, SB_LINERIGHT, 0);
    // The line step is the list's own choice, so it is measured here, less the position 1 it
    // started from, and used again for the click below.
    const int step = GetScrollPos(list, SB_HORZ) - 1;
    EXPECT_GT(step, 1);
    SendMessage(list, WM_HSCROLL, SB_RIGHT, 0);
    int minPos = 0, maxPos = 0;
    GetScrollRange(list, SB_HORZ, &minPos, &maxPos);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), maxPos);
    // Back at position 0, so that the queued click moves by exactly one step from the start.
    SendMessage(list, WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
    EXPECT_EQ(firstInkColumn(list, row), before);

    // A click on the right arrow of the bar below the items moves them by one step.
    RECT client;
    GetClientRect(list, &client);
    // The bar is outside the client area: y is half a bar height below client.bottom, and x is
    // half an arrow in from the right end.
    const POINT rightArrow{client.right - GetSystemMetrics(SM_CXHSCROLL) / 2,
                           client.bottom + GetSystemMetrics(SM_CYHSCROLL) / 2};
    script::click(script::window(list), rightArrow);
    script::check(
        [&] {
            EXPECT_EQ(GetScrollPos(list, SB_HORZ), step);
            EXPECT_EQ(firstInkColumn(list, row), before - step);
        },
        "right arrow");
    listtest::runSteps();
}

// Where a window bar's arrows are, in the list's client coordinates.
POINT downArrowOf(HWND list) {
    RECT client;
    GetClientRect(list, &client);
    // The vertical bar stands right of the client area and is as tall as it, so the down arrow's
    // middle is half an arrow above client.bottom.
    return POINT{client.right + GetSystemMetrics(SM_CXVSCROLL) / 2,
                 client.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2};
}

TEST(ListBoxScroll, ClickingTheArrowOfItsBarScrollsByOneItem) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    for (int i = 0; i < 30; ++i)
        add(list, "item " + std::to_string(100 + i));
    // A known selection is set first, so that the last check can tell scrolling apart from
    // selecting.
    SendMessage(list, LB_SETCURSEL, 0, 0);
    const auto target = script::window(list);
    script::click(target, downArrowOf(list));
    // This check is queued between the two clicks and sees the view after the first one only.
    script::check([&] { EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1); }, "one down");
    script::click(target, downArrowOf(list));
    script::check(
        [&] {
            EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
            EXPECT_EQ(GetScrollPos(list, SB_VERT), 2);
            EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "the selection stays";
        },
        "two down");
    listtest::runSteps();
}

} // namespace
