// Integral height: a list without LBS_NOINTEGRALHEIGHT shrinks to a whole
// number of rows (its border and its horizontal bar kept), within the height
// its owner gave it; with the style it keeps that height.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using listtest::add;

constexpr int kRow = 16; // the system font's cell

int windowHeight(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.bottom - r.top;
}

int clientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom;
}

int itemHeight(HWND list) {
    return static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
}

TEST(ListBoxHeight, AListShrinksToWholeRowsUnlessItsStyleSaysNo) {
    struct Case {
        DWORD extra;
        int asked;
        int height; // the window's height afterwards
    };
    const Case cases[] = {
        {0, 120, 7 * kRow + 2}, // 118 inside the border: 7 rows, 6 pixels cut
        {0, 114, 114},          // already whole rows
        {0, 131, 8 * kRow + 2},
        {0, 10, 10}, // not even one row: left as it is
        {0, 2 * kRow + 1, kRow + 2},
        {LBS_NOINTEGRALHEIGHT, 120, 120},
        {LBS_NOINTEGRALHEIGHT, 10, 10},
    };
    const HWND parent = listtest::freshParent();
    for (const Case& c : cases) {
        const HWND list = listtest::makeList(parent, listtest::kListStyle | c.extra,
                                             RECT{10, 10, 160, 10 + c.asked});
        ASSERT_EQ(itemHeight(list), kRow);
        EXPECT_EQ(windowHeight(list), c.height) << c.asked << " style " << c.extra;
        RECT r;
        GetWindowRect(list, &r);
        POINT origin{r.left, r.top};
        ScreenToClient(parent, &origin);
        EXPECT_EQ(origin.y, 10) << "the top stays";
        EXPECT_EQ(r.right - r.left, 150) << "the width stays";
        if (!(c.extra & LBS_NOINTEGRALHEIGHT) && c.asked > kRow + 2) {
            EXPECT_EQ(clientHeight(list) % kRow, 0) << c.asked;
        }
        DestroyWindow(list);
    }
}

TEST(ListBoxHeight, TheHorizontalBarCountsAndTheListFitsAgainWhenItGoes) {
    const HWND parent = listtest::freshParent();
    const HWND list =
        listtest::makeList(parent, listtest::kListStyle | WS_HSCROLL, RECT{10, 10, 160, 130});
    for (int i = 0; i < 30; ++i)
        add(list, "item " + std::to_string(100 + i));
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(windowHeight(list), 7 * kRow + 2);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 600, 0);
    ASSERT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
    // 120 asked: the top border's line and the bar's 17 off (the bar lies on
    // the bottom border line), 102 left: 6 rows.
    EXPECT_EQ(clientHeight(list), 6 * kRow);
    EXPECT_EQ(windowHeight(list), 1 + 6 * kRow + bar);
    SendMessage(list, LB_SETHORIZONTALEXTENT, 0, 0);
    ASSERT_FALSE(GetWindowLong(list, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(windowHeight(list), 7 * kRow + 2) << "back to the rows the owner's height holds";
    EXPECT_EQ(clientHeight(list), 7 * kRow);
}

TEST(ListBoxHeight, ANewFontOrANewSizeFitsAgainFromTheOwnersHeight) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    EXPECT_EQ(windowHeight(list), 7 * kRow + 2);
    const HFONT small =
        CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x22, "MS Sans Serif");
    SendMessage(list, WM_SETFONT, small, TRUE);
    const int row = itemHeight(list);
    ASSERT_NE(row, kRow);
    EXPECT_EQ(windowHeight(list), 118 / row * row + 2) << "from the 120 asked, not the 114 shown";
    SendMessage(list, WM_SETFONT, 0, TRUE);
    EXPECT_EQ(windowHeight(list), 7 * kRow + 2);
    MoveWindow(list, 10, 10, 150, 200, TRUE);
    EXPECT_EQ(windowHeight(list), 12 * kRow + 2);
    MoveWindow(list, 10, 10, 150, 60, TRUE);
    EXPECT_EQ(windowHeight(list), 3 * kRow + 2);
    DestroyWindow(list);
    DeleteObject(small);
}

TEST(ListBoxHeight, TheLastRowIsWholeAndTheParentShowsBelowTheBorder) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    for (int i = 0; i < 30; ++i)
        add(list, "item " + std::to_string(100 + i));
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - 7);
    RECT last;
    ASSERT_EQ(SendMessage(list, LB_GETITEMRECT, 29, reinterpret_cast<LPARAM>(&last)), 1);
    EXPECT_EQ(last.bottom, clientHeight(list)) << "the last item ends at the bottom";
    EXPECT_EQ(script::pixel(list, 20, clientHeight(list)), RGB(0, 0, 0)) << "the border below it";
    // Between the list's bottom and the 130 asked the parent's face shows.
    for (int y = 10 + 7 * kRow + 2; y < 130; ++y)
        EXPECT_EQ(script::pixel(parent, 30, y), GetSysColor(COLOR_BTNFACE)) << y;
    // A larger font makes the shown list lower: the parent paints what it uncovers.
    const HFONT large =
        CreateFont(-19, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x22, "MS Sans Serif");
    SendMessage(list, WM_SETFONT, large, TRUE);
    const int row = itemHeight(list);
    ASSERT_GT(row, kRow);
    const int lower = 118 / row * row + 2;
    ASSERT_LT(lower, 7 * kRow + 2);
    EXPECT_EQ(windowHeight(list), lower);
    for (int y = 10 + lower; y < 130; ++y)
        EXPECT_EQ(script::pixel(parent, 30, y), GetSysColor(COLOR_BTNFACE)) << y;
    DestroyWindow(list);
    DeleteObject(large);
}

} // namespace
