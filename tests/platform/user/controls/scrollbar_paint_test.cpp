// What a scroll bar looks like: grey 3D arrow buttons with black arrows, the
// page area in the scroll bar colour (or the parent's WM_CTLCOLOR brush), a
// raised thumb at the position; grey arrows and no thumb when disabled.
#include "listbox_test_parent.h"
#include "pixel_probe.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);

using probe::columnColours;

class ScrollBarPaint : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = listtest::freshParent(300, 300);
        bar = CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 20, 20, 18, 200,
                           parent, static_cast<HMENU>(201), 0, nullptr);
        SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    }
    // The colours inside the up arrow's button.
    std::set<COLORREF> upArrow() const { return columnColours(bar, 9, 2, 15); }
    // The page area's colour half way between the thumb at 0 and the down arrow.
    COLORREF pageColour() const { return script::pixel(bar, 9, 120); }

    HWND parent = 0, bar = 0;
};

TEST_F(ScrollBarPaint, ArrowsPageAreaAndThumbInTheOldLook) {
    EXPECT_EQ(pageColour(), GetSysColor(COLOR_SCROLLBAR));
    const auto arrow = upArrow();
    EXPECT_TRUE(arrow.count(kFace));
    EXPECT_TRUE(arrow.count(RGB(0, 0, 0))) << "a black arrow";
    // The thumb follows the position: at 0 right below the up arrow, at 10 above the down arrow.
    const auto top = columnColours(bar, 9, 17, 32);
    EXPECT_TRUE(top.count(RGB(255, 255, 255))) << "the thumb's highlight";
    SetScrollPos(bar, SB_CTL, 10, TRUE);
    EXPECT_EQ(columnColours(bar, 9, 20, 30), std::set<COLORREF>{GetSysColor(COLOR_SCROLLBAR)});
    EXPECT_TRUE(columnColours(bar, 9, 168, 182).count(RGB(255, 255, 255)));
    // The outline is black along both sides of the page area.
    EXPECT_EQ(script::pixel(bar, 0, 100), RGB(0, 0, 0));
    EXPECT_EQ(script::pixel(bar, 17, 100), RGB(0, 0, 0));
}

TEST_F(ScrollBarPaint, TheParentsCtlColorBrushFillsThePageArea) {
    const HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    listtest::parentState().ctlBrush = green;
    InvalidateRect(bar, nullptr, TRUE);
    EXPECT_EQ(pageColour(), RGB(0, 160, 0));
    DestroyWindow(bar);
    DeleteObject(green);
}

TEST_F(ScrollBarPaint, ADisabledBarHasGreyArrowsAndNoThumb) {
    EnableWindow(bar, FALSE);
    const auto arrow = upArrow();
    EXPECT_FALSE(arrow.count(RGB(0, 0, 0))) << "no black arrow";
    EXPECT_EQ(columnColours(bar, 9, 17, 182), std::set<COLORREF>{GetSysColor(COLOR_SCROLLBAR)});
}

} // namespace
