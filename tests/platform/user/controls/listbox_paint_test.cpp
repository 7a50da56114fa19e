// What a list box looks like: white with black text, the selection navy with
// white text, the focus rectangle, grey text when disabled, and the colours a
// parent chooses through WM_CTLCOLOR; the border round both bars.
#include "listbox_test_parent.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

#include "platform/user/testing.h"

#include <set>
#include <string>
#include <vector>

namespace {

using listtest::add;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNavy = RGB(0, 0, 128);

using probe::rowColours;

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
    EXPECT_LT(probe::darkestChannel(plain), 60) << "black text";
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
        EXPECT_GE(probe::darkestChannel(colours), 100) << "no black left in row " << row;
        EXPECT_LE(probe::darkestChannel(colours), 160) << "grey text in row " << row;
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

TEST(ListBoxFrame, TheBorderGoesOnRoundTheCornerBetweenBothBars) {
    const HWND parent = listtest::freshParent();
    const HWND list =
        listtest::makeList(parent, listtest::kListStyle | WS_HSCROLL, RECT{10, 10, 160, 130});
    for (int i = 0; i < 30; ++i)
        add(list, "item " + std::to_string(100 + i));
    SendMessage(list, LB_SETHORIZONTALEXTENT, 600, 0);
    const DWORD style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
    ASSERT_TRUE((style & WS_VSCROLL) && (style & WS_HSCROLL)) << "both bars shown";
    // Window points in the list's client coordinates (a 1-pixel border).
    const auto at = [list](int x, int y) { return script::pixel(list, x - 1, y - 1); };
    RECT frame;
    GetWindowRect(list, &frame);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    ASSERT_EQ(w, 150);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    for (int i = 1; i <= bar; ++i) {
        EXPECT_EQ(at(w - i, h - 1), kBlack) << "bottom border, " << i << " from the right";
        EXPECT_EQ(at(w - 1, h - i), kBlack) << "right border, " << i << " from the bottom";
    }
    // The corner itself is button face, framed by the bars' outlines and the border.
    for (const POINT p :
         {POINT{w - 2, h - 2}, POINT{w - bar + 1, h - bar + 1}, POINT{w - 8, h - 8}})
        EXPECT_EQ(at(p.x, p.y), GetSysColor(COLOR_BTNFACE)) << p.x << "," << p.y;
    EXPECT_EQ(at(w - bar, h - 8), kBlack) << "the horizontal bar's right outline";
    EXPECT_EQ(at(w - 8, h - bar), kBlack) << "the vertical bar's bottom outline";
}

// What a list repaints when a row comes: a row below the visible ones moves
// at most the bar's thumb, so at most the frame is painted and only it is
// handed to the screen; a row among the visible ones repaints the rows from
// it down.
TEST(ListBoxPaintCost, ARowBelowTheViewPaintsOnlyTheBarsOneInViewTheRowsBelowIt) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130});
    for (int i = 0; i < 20; ++i)
        add(list, "item " + std::to_string(300 + i));
    const int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    ASSERT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
    constexpr COLORREF kMark = RGB(255, 0, 255);
    // Marks in the first and third row that only a repaint of that row takes away.
    const auto mark = [&] {
        const HDC dc = GetDC(list);
        SetPixel(dc, 1, 1, kMark);
        SetPixel(dc, 1, 2 * height + 1, kMark);
        ReleaseDC(list, dc);
    };
    const int barX = client.right + 2; // inside the vertical bar
    const auto barPixels = [&] {
        std::vector<COLORREF> out;
        for (int y = 0; y < client.bottom; ++y)
            out.push_back(script::pixel(list, barX, y));
        return out;
    };
    // With the thumb at the top a longer list looks the same: nothing is painted.
    user::flushPaints();
    const int presents = script::backend().surfaces().at(user::surfaceOf(parent)).presents;
    add(list, "item 998");
    user::flushPaints();
    EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(parent)).presents, presents);

    // At the end of the list, so that a longer list moves the thumb up.
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(top, 0);
    user::flushPaints();
    mark();
    ASSERT_EQ(script::pixel(list, 1, 1), kMark);
    const std::vector<COLORREF> before = barPixels();

    add(list, "item 999"); // sorts last, below the view
    user::flushPaints();
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(script::pixel(list, 1, 1), kMark) << "the rows are not painted again";
    EXPECT_EQ(script::pixel(list, 1, 2 * height + 1), kMark);
    EXPECT_NE(barPixels(), before) << "the thumb moved up";
    // What went to the screen lies outside the rows.
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    POINT corner{0, 0};
    ClientToScreen(parent, &corner);
    const RECT rows{origin.x - corner.x, origin.y - corner.y, origin.x - corner.x + client.right,
                    origin.y - corner.y + client.bottom};
    const auto& shown = script::backend().surfaces().at(user::surfaceOf(parent));
    ASSERT_FALSE(shown.lastChanged.empty());
    for (const display::SurfaceRect& part : shown.lastChanged) {
        const RECT r{part.x, part.y, part.x + part.width, part.y + part.height};
        RECT both;
        EXPECT_FALSE(IntersectRect(&both, &r, &rows))
            << "part " << r.left << "," << r.top << " " << part.width << "x" << part.height;
    }

    // A row that sorts right after the second visible one.
    const std::string between = listtest::itemText(list, top + 1) + "a";
    add(list, between);
    user::flushPaints();
    EXPECT_EQ(listtest::itemText(list, top + 2), between);
    EXPECT_EQ(script::pixel(list, 1, 1), kMark) << "the rows above it stay";
    EXPECT_NE(script::pixel(list, 1, 2 * height + 1), kMark) << "the rows from it down move";
}

} // namespace
