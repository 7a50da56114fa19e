// The list box driven as a user drives it: clicks, double clicks, drags, the
// wheel, keys and first letters, and the notifications they give.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using listtest::add;

// Two list boxes share a recording parent, and the tests compare the selection, the top row and
// the focus with the notifications that reached it. Most input is queued as script steps that
// runSteps plays at the end, while plain SendMessage and SetFocus calls in a test body act at
// once. Checks that look at notifications therefore clear them inside the steps, just before the
// next input. Some tests send key messages directly, without the script, to see the list's own
// handling and the parent's say in it.
constexpr int kListId = 101;
constexpr int kOtherId = 102;

// SetUp builds the same scene for each test: a list of thirty items under test, and a second one
// that can hold the focus. The helpers read the live windows, so inside a queued check they give
// the state at that moment.
class ListBoxInput : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = listtest::freshParent();
        list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 130}, kListId);
        other = listtest::makeList(parent, listtest::kListStyle, RECT{200, 10, 350, 130}, kOtherId);
        // Three-digit numbers keep the sorted order equal to the order of adding, so item i has
        // index i.
        for (int i = 0; i < 30; ++i)
            add(list, "item " + std::to_string(100 + i));
        add(other, "x");
        // Asked from the list, so that the click points follow the real row height.
        height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    }
    // The middle of item `index` (counted from the top of the view).
    POINT itemPoint(int row) const { return POINT{20, row * height + height / 2}; }
    // The notification codes of the list under test.
    std::vector<WORD> codes() const {
        // Filtering by id keeps out what the other list sends, such as its LBN_KILLFOCUS; the
        // order of arrival is kept.
        std::vector<WORD> out;
        for (const auto& n : listtest::notes())
            if (n.message == WM_COMMAND && n.idOrCode == kListId) out.push_back(n.code);
        return out;
    }
    LRESULT selected() const { return SendMessage(list, LB_GETCURSEL, 0, 0); }
    LRESULT top() const { return SendMessage(list, LB_GETTOPINDEX, 0, 0); }
    static void clearNotes() { listtest::notes().clear(); }

    HWND parent = 0, list = 0, other = 0;
    int height = 16;
};

TEST_F(ListBoxInput, AClickTakesTheFocusAndSelectsAfterTheFocusNotification) {
    SetFocus(other);
    // Setting the focus can itself notify the parent, so the record is emptied after it.
    clearNotes();
    script::click(script::window(list), itemPoint(2));
    script::check([&] {
        EXPECT_EQ(GetFocus(), list) << "a list without WS_TABSTOP takes the focus by a click";
        EXPECT_EQ(selected(), 2);
        EXPECT_EQ(codes(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));
        ASSERT_FALSE(listtest::notes().empty());
        // The list that loses the focus reports first, before the clicked one reports LBN_SETFOCUS
        // and LBN_SELCHANGE.
        EXPECT_EQ(listtest::notes().front().idOrCode, kOtherId);
        EXPECT_EQ(listtest::notes().front().code, LBN_KILLFOCUS);
        EXPECT_EQ(listtest::notes().back().from, list) << "lParam names the list";
        clearNotes();
    });
    // The list already has the focus, so this time only the selection is reported.
    script::click(script::window(list), itemPoint(4));
    script::check([&] {
        EXPECT_EQ(selected(), 4);
        EXPECT_EQ(codes(), (std::vector<WORD>{LBN_SELCHANGE}));
        clearNotes();
    });
    // Below the last item nothing is hit.
    SendMessage(other, LB_RESETCONTENT, 0, 0);
    // The other list was emptied above, so the click finds no item; it still takes the focus.
    script::click(script::window(other), POINT{20, 3 * height});
    script::check([&] {
        EXPECT_EQ(SendMessage(other, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(GetFocus(), other);
    });
    // The checks refer to locals and to the fixture's members, so the steps must be played before
    // the test returns.
    listtest::runSteps();
}

TEST_F(ListBoxInput, ADoubleClickSendsSelChangeThenDblClk) {
    SetFocus(list);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    clearNotes();
    // Also on the item that is already selected, the first press reports the selection.
    script::doubleClick(script::window(list), itemPoint(1));
    script::check([&] {
        // The second press gives LBN_DBLCLK in place of another LBN_SELCHANGE.
        EXPECT_EQ(codes(), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
        EXPECT_EQ(selected(), 1);
        clearNotes();
    });
    script::doubleClick(script::window(list), itemPoint(3));
    script::check([&] {
        EXPECT_EQ(codes(), (std::vector<WORD>{LBN_SELCHANGE, LBN_DBLCLK}));
        EXPECT_EQ(selected(), 3);
    });
    listtest::runSteps();
}

TEST_F(ListBoxInput, DraggingWithTheButtonHeldMovesTheSelection) {
    SetFocus(list);
    clearNotes();
    script::drag(script::window(list), itemPoint(0), itemPoint(4));
    script::check([&] {
        EXPECT_EQ(selected(), 4);
        const auto c = codes();
        // How many rows report depends on the mouse moves the drag makes, so only a lower bound is
        // checked, and that nothing but selection changes arrives.
        ASSERT_GE(c.size(), 2u);
        for (WORD code : c)
            EXPECT_EQ(code, LBN_SELCHANGE);
        EXPECT_EQ(GetCapture(), HWND(0)) << "the release lets the mouse go";
    });
    listtest::runSteps();
}

TEST_F(ListBoxInput, TheWheelMovesTheViewButNotTheSelection) {
    SetFocus(list);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    clearNotes();
    // One notch scrolls three rows: the top goes to 3, and two more notches take it to 9.
    script::wheel(script::window(list), -1); // towards the user: further down the list
    script::check([&] {
        EXPECT_EQ(top(), 3);
        EXPECT_EQ(selected(), 1);
    });
    script::wheel(script::window(list), -2);
    script::check([&] { EXPECT_EQ(top(), 9); });
    // Five notches back would be fifteen rows, but the view stops at 0.
    script::wheel(script::window(list), 5);
    script::check([&] {
        EXPECT_EQ(top(), 0);
        EXPECT_TRUE(codes().empty());
    });
    listtest::runSteps();
}

TEST_F(ListBoxInput, KeysMoveTheSelectionAndNotifyWhenItChanges) {
    RECT client;
    GetClientRect(list, &client);
    // A page is one row less than the view holds, so one row stays visible as context. With seven
    // rows it is 6: Page Down from 5 goes to 11, and Page Up from 20 to 14.
    const int page = client.bottom / height - 1;
    struct Case {
        int from; // -1: nothing selected
        WORD key;
        int to;
        bool notified;
    };
    // Moves are clamped to 0 and 29, as in Page Down from 28, and a key that leaves the selection
    // where it was sends nothing.
    const std::vector<Case> cases = {
        {5, VK_DOWN, 6, true},
        {5, VK_UP, 4, true},
        {0, VK_UP, 0, false},
        {29, VK_DOWN, 29, false},
        {5, VK_NEXT, 5 + page, true},
        {20, VK_PRIOR, 20 - page, true},
        {2, VK_PRIOR, 0, true},
        {28, VK_NEXT, 29, true},
        {7, VK_HOME, 0, true},
        // Without a selection the first key selects the current item (here the one of Home).
        {-1, VK_DOWN, 0, true},
        {7, VK_END, 29, true},
        {29, VK_END, 29, false},
        {3, VK_RIGHT, 4, true},
        {3, VK_LEFT, 2, true},
        {4, VK_TAB, 4, false},
    };
    SetFocus(list);
    for (const Case& c : cases) {
        // The case is copied into the step, because the steps run after this loop has ended and
        // its reference is gone.
        script::check([&, c] {
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
            // The view goes back to the top each time, so that a selection further down is visible
            // only if the key scrolled to it.
            SendMessage(list, LB_SETTOPINDEX, 0, 0);
            clearNotes();
        });
        script::key(c.key);
        script::check([&, c] {
            EXPECT_EQ(selected(), c.to) << "from " << c.from << " key " << c.key;
            EXPECT_EQ(codes().size(), c.notified ? 1u : 0u)
                << "from " << c.from << " key " << c.key;
            // The view shows the rows from the top index to that plus page, both included.
            const LRESULT t = top();
            EXPECT_TRUE(c.to >= t && c.to <= t + page) << "the selection is in view";
        });
    }
    listtest::runSteps();
}

TEST_F(ListBoxInput, AFirstLetterSelectsTheNextItemStartingWithIt) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const char* t : {"alpha", "Beta", "bravo", "charlie", "\xC4pfel", "[tools]"})
        add(list, t);
    // sorted: [tools] alpha Äpfel Beta bravo charlie
    SetFocus(list);
    clearNotes();
    struct Case {
        const char* typed; // UTF-8
        int selected;
    };
    // The letter is matched without case, but as typed: "a" does not reach Äpfel.
    const Case cases[] = {{"b", 3},        {"b", 4}, {"B", 3}, {"c", 5}, {"x", 5},
                          {"\xC3\xA4", 2}, {"[", 0}, {"A", 1}, {"a", 1}, {"\xC3\x84", 2}};
    // The search starts behind the selected item and wraps: "b" finds Beta at 3, the next one
    // bravo at 4, and "B" goes round to 3 again. "x" matches nothing and leaves 5 selected.
    for (const Case& c : cases) {
        script::type(c.typed);
        script::check([&, c] { EXPECT_EQ(selected(), c.selected) << c.typed; });
    }
    // Ten letters are typed, but "x" finds nothing and the second "a" finds alpha already
    // selected, so two of them send no notification.
    script::check([&] { EXPECT_EQ(codes().size(), 8u) << "one LBN_SELCHANGE per change"; });
    listtest::runSteps();
}

TEST(ListBoxKeyboardInput, TheParentMayTakeKeysFirstWithWantKeyboardInput) {
    const HWND parent = listtest::freshParent();
    const HWND list = listtest::makeList(parent, listtest::kListStyle | LBS_WANTKEYBOARDINPUT,
                                         RECT{10, 10, 160, 130});
    for (const char* t : {"a", "b", "c", "d", "e"})
        add(list, t);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    std::vector<std::pair<UINT, WPARAM>> asked;
    // The answer decides what the list does: -2 means nothing more, an index of 0 or above selects
    // that item, and -1 leaves the key to the list.
    listtest::parentState().onItemKey = [&](UINT message, WPARAM key) -> LRESULT {
        asked.emplace_back(message, key);
        if (key == VK_DOWN) return -2; // handled by the parent
        if (key == 'x') return 3;      // select item 3
        return -1;                     // the list's own handling
    };
    struct Case {
        UINT message;
        WPARAM key;
        LRESULT selected;
    };
    const Case cases[] = {
        {WM_KEYDOWN, VK_DOWN, 1}, {WM_CHAR, 'x', 3}, {WM_KEYDOWN, VK_UP, 2}, {WM_CHAR, 'e', 4}};
    for (const Case& c : cases) {
        // Sent directly, a WM_KEYDOWN is not translated into a WM_CHAR, so each case asks the
        // parent exactly once. The selection goes from 1 to 1, 3, 2 and 4: Up starts from the item
        // the parent chose.
        SendMessage(list, c.message, c.key, 0);
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.selected) << c.key;
    }
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_VKEYTOITEM, VK_DOWN},
                                                           {WM_CHARTOITEM, 'x'},
                                                           {WM_VKEYTOITEM, VK_UP},
                                                           {WM_CHARTOITEM, 'e'}};
    EXPECT_EQ(asked, expected);
}

TEST(ListBoxFocus, FocusNotificationsNeedLbsNotify) {
    const HWND parent = listtest::freshParent();
    const HWND notifying =
        listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 100, 100}, 101);
    // Without LBS_NOTIFY this list gains and loses the focus silently.
    const HWND quiet = listtest::makeList(parent, listtest::kListStyle & ~LBS_NOTIFY,
                                          RECT{110, 10, 200, 100}, 102);
    SetFocus(notifying);
    SetFocus(quiet);
    SetFocus(notifying);
    std::vector<std::pair<WORD, WORD>> got;
    // Nothing is filtered here, so a single message from list 102 would make the comparison fail.
    for (const auto& n : listtest::notes())
        got.emplace_back(n.idOrCode, n.code);
    EXPECT_EQ(got, (std::vector<std::pair<WORD, WORD>>{
                       {101, LBN_SETFOCUS}, {101, LBN_KILLFOCUS}, {101, LBN_SETFOCUS}}));
}

TEST_F(ListBoxInput, ADisabledListIgnoresTheMouseAndTheKeys) {
    SetFocus(other);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // Disabled only after item 1 is selected, so that an unchanged selection can be told from
    // none.
    EnableWindow(list, FALSE);
    clearNotes();
    script::click(script::window(list), itemPoint(3));
    script::doubleClick(script::window(list), itemPoint(4));
    script::check([&] {
        EXPECT_EQ(selected(), 1);
        EXPECT_EQ(GetFocus(), other);
        EXPECT_TRUE(codes().empty());
        // Even a direct key message changes nothing.
        SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
        // The items all begin with "i", so a list that handled this letter would move its
        // selection.
        SendMessage(list, WM_CHAR, 'i', 0);
        EXPECT_EQ(selected(), 1);
    });
    listtest::runSteps();
}

} // namespace
