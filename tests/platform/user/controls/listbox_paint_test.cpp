// What a list box looks like: white with black text, the selection navy with
// white text, the focus rectangle, grey text when disabled, and the colours a
// parent chooses through WM_CTLCOLOR.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using listtest::add;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// The colours of one row of a window's client area, from x0 to x1.
std::set<COLORREF> rowColours(HWND hwnd, int y, int x0, int x1) {
    std::set<COLORREF> out;
    for (int x = x0; x < x1; ++x)
        out.insert(script::pixel(hwnd, x, y));
    return out;
}

int darkest(const std::set<COLORREF>& colours) {
    int d = 255;
    for (COLORREF c : colours)
        d = std::min({d, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
    return d;
}

class ListBoxPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = listtest::freshParent();
        list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
        for (const char* t : {"MMMM one", "MMMM two", "MMMM three"})
            add(list, t);
        height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        GetClientRect(list, &client);
    }
    // The colours across the text of item `row` (its middle line).
    std::set<COLORREF> itemColours(int row) const {
        return rowColours(list, row * height + height / 2, 0, client.right);
    }

    HWND parent = 0, list = 0;
    int height = 16;
    RECT client;
};

TEST_F(ListBoxPaint, WhiteWithBlackTextAndANavySelection) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    const auto plain = itemColours(0);
    EXPECT_TRUE(plain.count(kWhite));
    EXPECT_LT(darkest(plain), 60) << "black text";
    const auto chosen = itemColours(1);
    EXPECT_TRUE(chosen.count(kNavy)) << "the selected item is navy";
    EXPECT_TRUE(chosen.count(kWhite)) << "with white text";
    EXPECT_FALSE(chosen.count(RGB(0, 0, 0)));
    // Below the items the list is white.
    EXPECT_EQ(rowColours(list, client.bottom - 2, 0, client.right), std::set<COLORREF>{kWhite});
    // The border is black, drawn round the client area.
    EXPECT_EQ(script::pixel(list, -1, 5), RGB(0, 0, 0));
}

TEST_F(ListBoxPaint, TheFocusRectangleMarksTheCurrentItemWhileFocused) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    const int topEdge = height; // first pixel row of item 1
    EXPECT_EQ(rowColours(list, topEdge, 0, client.right), std::set<COLORREF>{kNavy});
    SetFocus(list);
    const auto focused = rowColours(list, topEdge, 0, client.right);
    EXPECT_GT(focused.size(), 1u) << "a dotted frame over the navy";
    SetFocus(0);
    EXPECT_EQ(rowColours(list, topEdge, 0, client.right), std::set<COLORREF>{kNavy});
}

TEST_F(ListBoxPaint, ADisabledListShowsGreyText) {
    SendMessage(list, LB_SETCURSEL, 1, 0);
    EnableWindow(list, FALSE);
    for (int row = 0; row < 3; ++row) {
        const auto colours = itemColours(row);
        EXPECT_GE(darkest(colours), 100) << "no black left in row " << row;
        EXPECT_LE(darkest(colours), 160) << "grey text in row " << row;
        EXPECT_FALSE(colours.count(kNavy));
    }
    EnableWindow(list, TRUE);
    EXPECT_TRUE(itemColours(1).count(kNavy));
}

TEST_F(ListBoxPaint, TheParentsCtlColorAnswerColoursTheList) {
    const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    listtest::parentState().ctlBrush = yellow;
    listtest::parentState().ctlText = RGB(255, 0, 0);
    InvalidateRect(list, nullptr, TRUE);
    const auto colours = itemColours(0);
    EXPECT_TRUE(colours.count(RGB(255, 255, 0)));
    EXPECT_FALSE(colours.count(kWhite));
    bool reddish = false;
    for (COLORREF c : colours)
        reddish |= GetRValue(c) > 200 && GetGValue(c) < 100;
    EXPECT_TRUE(reddish) << "the text in the parent's colour";
    EXPECT_EQ(rowColours(list, client.bottom - 2, 0, client.right),
              std::set<COLORREF>{RGB(255, 255, 0)});
    DestroyWindow(list);
    DeleteObject(yellow);
}

} // namespace
