// A list of 100,000 items: indexes, counts and the selection are whole ints
// past 32,767 and 65,535, in the messages, the keys, the bar and the paint.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using listtest::add;
using listtest::itemText;

// Fills list boxes with 100,000 items and checks that messages, keys, the scroll bar and painting
// still carry whole indexes where a 16-bit word would cut them. The fixture gives a test a fresh
// parent window, and the test makes its own list in it, fills it and reads the results back by
// message or by pixel. Keys and mouse moves are queued as script steps with their checks between
// them. listtest::runSteps() plays them, so it has to come last in those tests, while the locals
// their checks refer to still exist.
constexpr int kCount = 100000;
// Indexes either side of the 16-bit limits, and the ends.
constexpr int kProbes[] = {0, 1, 32766, 32767, 32768, 65534, 65535, 65536, 65537, 99998, 99999};

// Names whose list order is their number's order.
std::string nameOf(int i) {
    // Zero padding to six digits makes text order equal number order; without it "L10" would sort
    // before "L9". A name has 11 characters, such as "L070000.LST", and with its NUL takes 12 of
    // the 16 bytes.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "L%06d.LST", i);
    return buffer;
}

class ListBoxLarge : public ::testing::Test {
  protected:
    void SetUp() override { parent = listtest::freshParent(); }
    HWND makeList(DWORD style, RECT r = RECT{10, 10, 160, 130}, int id = 101) const {
        return listtest::makeList(parent, style, r, id);
    }
    // A negative index is sign-extended into WPARAM, so -1 arrives with all bits set and the list
    // has to read it back as a signed number.
    static LRESULT send(HWND list, UINT m, int index, LPARAM l = 0) {
        return SendMessage(list, m, static_cast<WPARAM>(index), l);
    }
    // Counts only rows that fit whole, because the division drops a partly visible last row: a
    // client height of 118 with 16-pixel items gives 7.
    static int visibleRows(HWND list) {
        RECT r;
        GetClientRect(list, &r);
        return r.bottom / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    }
    HWND parent = 0;
};

TEST_F(ListBoxLarge, AnUnsortedListTakesEveryItemAtTheIndexItReturns) {
    // LBS_SORT is taken out so that an item stays where it was added and its index equals its
    // number.
    const HWND list = makeList(listtest::kListStyle & ~DWORD(LBS_SORT));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(add(list, nameOf(i)), i);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kCount);
    // A second pass after the filling also catches earlier items that a later add has moved or
    // overwritten.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(itemText(list, i), nameOf(i));
    for (const int i : kProbes) {
        EXPECT_EQ(send(list, LB_GETTEXTLEN, i), 11) << i;
        EXPECT_EQ(send(list, LB_SETITEMDATA, i, 1000 + i), LB_OKAY) << i;
    }
    // Reading starts only after all the probes are written. If indexes were cut to 16 bits, 65536
    // would land on item 0, which would then answer 66536 instead of 1000.
    for (const int i : kProbes)
        EXPECT_EQ(send(list, LB_GETITEMDATA, i), 1000 + i) << i;
    // Some of these would look valid if cut to 16 bits: 165536 becomes 34464 and -65536 becomes 0,
    // both real items.
    for (const int bad : {kCount, kCount + 1, 65536 + kCount, -1, -65536}) {
        EXPECT_EQ(itemText(list, bad), "<LB_ERR>") << bad;
        EXPECT_EQ(send(list, LB_GETTEXTLEN, bad), LB_ERR) << bad;
    }
    // Inserting and deleting past the 16-bit limits.
    EXPECT_EQ(send(list, LB_INSERTSTRING, 70000, reinterpret_cast<LPARAM>("neu")), 70000);
    EXPECT_EQ(itemText(list, 70000), "neu");
    // The insertion pushes the old item 70000, and those after it, up by one.
    EXPECT_EQ(itemText(list, 70001), nameOf(70000));
    // LB_DELETESTRING answers with the number of items left: 100001 less the inserted one. The
    // next delete takes the last item and leaves 99999, so 99998 is then the highest index.
    EXPECT_EQ(send(list, LB_DELETESTRING, 70000), kCount);
    EXPECT_EQ(send(list, LB_DELETESTRING, 99999), kCount - 1);
    EXPECT_EQ(itemText(list, 99998), nameOf(99998));
}

TEST_F(ListBoxLarge, ASortedListPutsEachItemInItsPlaceAndSaysWhere) {
    const HWND list = makeList(listtest::kListStyle);
    std::vector<int> order(kCount);
    for (int i = 0; i < kCount; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The fixed seed repeats the same shuffled order from run to run, so a failure can be
    // reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(17));
    for (const int i : order) {
        const std::string name = nameOf(i);
        const LRESULT at = add(list, name);
        ASSERT_GE(at, 0);
        // The position is checked at once, because a later item that sorts earlier would shift it.
        ASSERT_EQ(itemText(list, static_cast<int>(at)), name) << "the index LB_ADDSTRING returned";
    }
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kCount);
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(itemText(list, i), nameOf(i));
    // One more at the end and one in the upper half.
    EXPECT_EQ(add(list, "Z.LST"), kCount);
    // The name plus "X" sorts directly after item 70000, so the items from 70001 on move up by
    // one. That is why the indexes expected below are one more than the numbers in the names.
    EXPECT_EQ(add(list, nameOf(70000) + "X"), 70001);
    const std::string wanted = nameOf(90000).substr(0, 5); // "L0900"
    // The search begins after index 70000. The first name starting with "L0900" is number 90000,
    // now at 90001.
    EXPECT_EQ(send(list, LB_FINDSTRING, 70000, reinterpret_cast<LPARAM>(wanted.c_str())), 90001);
    // "Z.LST" went in at 100000 and was pushed to 100001 by the insertion before it. A start of -1
    // searches from the first item, and case is ignored even for an exact match.
    EXPECT_EQ(send(list, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("z.lst")), kCount + 1);
    EXPECT_EQ(send(list, LB_SELECTSTRING, 99000, reinterpret_cast<LPARAM>("L0999")), 99901);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 99901);
}

TEST_F(ListBoxLarge, TheSelectionAndTheViewReachTheEnd) {
    const HWND list = makeList(listtest::kListStyle & ~DWORD(LBS_SORT));
    for (int i = 0; i < kCount; ++i)
        add(list, nameOf(i));
    const int rows = visibleRows(list);
    for (const int i : kProbes) {
        SCOPED_TRACE(i);
        EXPECT_EQ(send(list, LB_SETCURSEL, i), i);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), i);
        EXPECT_EQ(send(list, LB_GETSEL, i), 1);
        const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
        // Selecting an item has to scroll it into view, wherever the previous probe left the list.
        EXPECT_TRUE(i >= top && i < top + rows) << "in view below " << top;
        RECT r{};
        ASSERT_EQ(send(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r)), 1);
        // The rectangle is relative to the view, so its top stays a small pixel value even for
        // item 99999.
        EXPECT_EQ(r.top, (i - top) * static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0)));
    }
    EXPECT_EQ(send(list, LB_SETTOPINDEX, 80000), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 80000);
    // 99999 is a valid index and is accepted, but the view stops where the last item fills the
    // last row.
    EXPECT_EQ(send(list, LB_SETTOPINDEX, 99999), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), kCount - rows) << "the last page is full";
    // An index one past the end is refused and also clears the selection that the last probe left.
    EXPECT_EQ(send(list, LB_SETCURSEL, kCount), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxLarge, EndHomeAndThePageKeysReachEveryItem) {
    const HWND list = makeList(listtest::kListStyle & ~DWORD(LBS_SORT));
    for (int i = 0; i < kCount; ++i)
        add(list, nameOf(i));
    const int rows = visibleRows(list);
    SetFocus(list);
    struct Case {
        WORD key;
        int selected;
        int top;
    };
    // The cases run in order, each from the state the one before left. With 7 rows, End selects
    // 99999 with top 99993, and Up selects 99998 without scrolling. Page Up goes back rows - 1
    // items to 99992, which becomes the top row.
    const Case cases[] = {
        {VK_END, kCount - 1, kCount - rows},
        {VK_UP, kCount - 2, kCount - rows},
        {VK_PRIOR, kCount - 2 - (rows - 1), kCount - 2 - (rows - 1)},
        {VK_HOME, 0, 0},
        {VK_END, kCount - 1, kCount - rows},
        {VK_DOWN, kCount - 1, kCount - rows},
    };
    for (const Case& c : cases) {
        script::key(c.key);
        // The case is captured by copy so that each queued check keeps its own expected values.
        script::check([&, c] {
            EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.selected) << c.key;
            EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), c.top) << c.key;
        });
    }
    // The last item is current and every name starts with "L", so a search that begins after the
    // current item finds item 0 only by wrapping.
    script::type("L");
    script::check([&] { EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0) << "wraps round"; });
    listtest::runSteps();
}

TEST_F(ListBoxLarge, TheParentHearsAndChoosesItemsPastTheWordLimit) {
    // With LBS_WANTKEYBOARDINPUT the list asks its parent about a key before acting on it. An
    // answer of -1 leaves the key to the list, and an index of 0 or more selects that item.
    const HWND list = makeList((listtest::kListStyle & ~DWORD(LBS_SORT)) | LBS_WANTKEYBOARDINPUT);
    for (int i = 0; i < kCount; ++i)
        add(list, nameOf(i));
    send(list, LB_SETCURSEL, 70000);
    listtest::parentState().onItemKey = [](UINT, WPARAM key) -> LRESULT {
        return key == VK_DOWN ? 99999 : -1;
    };
    SendMessage(list, WM_KEYDOWN, VK_UP, 0);
    const LPARAM where = listtest::parentState().itemKeyWhere;
    EXPECT_EQ(LOWORD(where), list);
    // 70000 & 0xFFFF is 4464, which alone can't tell item 70000 from item 4464; the shift below
    // reads the bits above the word as well.
    EXPECT_EQ(HIWORD(where), 70000 & 0xFFFF) << "the old high word";
    EXPECT_EQ(where >> 16, 70000) << "the whole current item";
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 69999);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 99999) << "the parent's answer";
    // The parent is asked before the selection moves, so it sees 69999 and not the 99999 it then
    // chooses.
    EXPECT_EQ(listtest::parentState().itemKeyWhere >> 16, 69999);
}

TEST_F(ListBoxLarge, TheBarScalesItsRangeAndItsThumbReachesTheLastPage) {
    const HWND list = makeList(listtest::kListStyle & ~DWORD(LBS_SORT));
    for (int i = 0; i < kCount; ++i)
        add(list, nameOf(i));
    const int maxTop = kCount - visibleRows(list);
    int lo = -1, hi = -1;
    GetScrollRange(list, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_GT(hi, 0);
    EXPECT_LE(hi, 32767) << "a position fits the 16-bit word of WM_VSCROLL";
    const auto top = [&] { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); };
    const auto scroll = [&](WORD code, int pos) {
        SendMessage(list, WM_VSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), 0));
    };
    scroll(SB_THUMBTRACK, hi);
    EXPECT_EQ(top(), maxTop);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), hi);
    scroll(SB_THUMBPOSITION, hi / 2);
    // One bar position stands for several items. With hi at 32767 and maxTop at 99993 that is
    // 99993 / 32767 = 3, so the tolerance is 4 items.
    EXPECT_NEAR(top(), maxTop / 2, maxTop / hi + 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), hi / 2);
    // The scaled position fixes the top item only roughly, so the line steps are measured from
    // where the view really landed.
    const int middle = top();
    scroll(SB_LINEDOWN, 0);
    scroll(SB_LINEDOWN, 0);
    EXPECT_EQ(top(), middle + 2) << "a line is still one item";
    scroll(SB_BOTTOM, 0);
    EXPECT_EQ(top(), maxTop);
    scroll(SB_LINEUP, 0);
    EXPECT_EQ(top(), maxTop - 1);
    scroll(SB_TOP, 0);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);

    // Dragging the thumb from the top far below the bar shows the last page.
    RECT client;
    GetClientRect(list, &client);
    // The bar lies outside the client area, so its x is beyond client.right. The y is 3 pixels
    // below the up arrow, on the thumb, which SB_TOP has just put back at the start.
    const int barX = client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int thumbY = GetSystemMetrics(SM_CYVSCROLL) + 3;
    script::drag(script::window(list), POINT{barX, thumbY}, POINT{barX, client.bottom + 40});
    script::check([&] {
        EXPECT_EQ(top(), maxTop);
        EXPECT_EQ(GetScrollPos(list, SB_VERT), hi);
    });
    listtest::runSteps();
}

TEST_F(ListBoxLarge, TheLastRowsAreDrawnWithTheLastItems) {
    const HWND list = makeList(listtest::kListStyle & ~DWORD(LBS_SORT));
    for (int i = 0; i < kCount; ++i)
        add(list, nameOf(i));
    // A short list of the last two items, the last selected, drawn as the reference.
    const HWND reference =
        makeList(listtest::kListStyle & ~DWORD(LBS_SORT), RECT{200, 10, 350, 130}, 102);
    add(reference, nameOf(kCount - 2));
    add(reference, nameOf(kCount - 1));
    SendMessage(reference, LB_SETCURSEL, 1, 0);
    // Selecting the last item scrolls the long list to its end, which puts the same two items in
    // its last two whole rows.
    send(list, LB_SETCURSEL, kCount - 1);
    const int rows = visibleRows(list);
    const int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(list, &client);
    for (int row = 0; row < 2; ++row) {
        // With 7 rows of 16 pixels, row 0 of the reference is compared with y 80 of the long list,
        // and row 1 with y 96.
        const int y0 = (rows - 2 + row) * height;
        std::set<COLORREF> colours;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < client.right; ++x) {
                const COLORREF got = script::pixel(list, x, y0 + y);
                ASSERT_EQ(got, script::pixel(reference, x, row * height + y))
                    << "row " << row << " at " << x << "," << y;
                colours.insert(got);
            }
        // Two blank rows would also match each other, so more than one colour proves that
        // something was drawn.
        EXPECT_GT(colours.size(), 1u) << "row " << row << " shows text";
    }
}

} // namespace
