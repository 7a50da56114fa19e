// The list box's messages for items and selection.
#include "listbox_test_parent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using listtest::add;
using listtest::allItems;
using listtest::itemText;

// Checks the list box's item and selection messages on a small list, comparing both the answers
// and the state left behind. Before a test runs, the fixture makes a fresh parent and an empty
// sorted list, which the send and fill helpers work on; a test that needs another style makes a
// second list. As the list sorts, an index in these tests follows the sorted order and not the
// order in which texts were added. Many cases go on from the selection or items the previous step
// left, so their order matters.
class ListBoxMessages : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = listtest::freshParent();
        list = listtest::makeList(parent, listtest::kListStyle, RECT{10, 10, 160, 200});
        // A fatal failure in SetUp keeps the test body from running, so no test sends messages to
        // a window that was never made.
        ASSERT_TRUE(IsWindow(list));
    }
    LRESULT send(UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessage(list, m, w, l); }
    void fill(const std::vector<std::string>& texts) {
        for (const auto& t : texts)
            add(list, t);
    }

    HWND parent = 0;
    HWND list = 0;
};

TEST_F(ListBoxMessages, SortedListOrdersItemsAsTheLanguageDriverDid) {
    // Directory lists mix brackets, drives, upper- and lower-case names and umlauts.
    // (\334 is Ü in code page 1252.)
    const std::vector<std::string> given = {
        "[tools]",  "B.LST",  "\xE4.lst",       "[..]",        "a.lst",
        "[-c-]",    "Zebra",  "apple",          "A.LST",       "[Projekte 1997]",
        "_uro.lst", "xa.lst", "\334bung 1.lst", "Tabelle.lst", "2.lst"};
    for (const auto& t : given) {
        // The returned index holds only until the next add, which may sort in front of it, so the
        // text is read back at once.
        const LRESULT index = add(list, t);
        ASSERT_GE(index, 0) << t;
        // LB_ADDSTRING returns where the item went.
        EXPECT_EQ(itemText(list, static_cast<int>(index)), t);
    }
    // Punctuation before digits before letters; the parent entry first; case
    // ignored but for ties (lower first); umlauts with their base letter.
    const std::vector<std::string> expected = {
        "[..]",  "[-c-]",       "[Projekte 1997]", "[tools]",  "_uro.lst",
        "2.lst", "a.lst",       "A.LST",           "\xE4.lst", "apple",
        "B.LST", "Tabelle.lst", "\334bung 1.lst",  "xa.lst",   "Zebra"};
    EXPECT_EQ(allItems(list), expected);
}

TEST_F(ListBoxMessages, UnsortedListKeepsOrderAndInsertsWhereAsked) {
    // Without LBS_SORT an added item goes to the end, and LB_INSERTSTRING decides the place.
    const HWND plain = listtest::makeList(parent, WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS,
                                          RECT{200, 10, 300, 100}, 102);
    EXPECT_EQ(add(plain, "b"), 0);
    EXPECT_EQ(add(plain, "a"), 1);
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("c")), 1);
    // Index -1 appends: after b, c, a the new item gets index 3.
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("end")),
              3);
    // With four items 9 is past the end; the insertion is refused and the list compared below is
    // unchanged.
    EXPECT_EQ(SendMessage(plain, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(allItems(plain), (std::vector<std::string>{"b", "c", "a", "end"}));
    // The answer is the number of items left, not the index removed. Three remain, so index 3 in
    // the next call is one past the end.
    EXPECT_EQ(SendMessage(plain, LB_DELETESTRING, 1, 0), 3);
    EXPECT_EQ(SendMessage(plain, LB_DELETESTRING, 3, 0), LB_ERR);
    EXPECT_EQ(allItems(plain), (std::vector<std::string>{"b", "a", "end"}));
}

TEST_F(ListBoxMessages, GetTextCopiesTheTextAndItsNulAndReturnsTheLength) {
    // The empty string sorts first, so it is item 0 and the other two move to 1 and 2.
    fill({"alpha", "beta.lst", ""});
    struct Case {
        int index;
        LRESULT result;
        const char* text; // null: nothing written
    };
    const Case cases[] = {{0, 0, ""},           {1, 5, "alpha"},       {2, 8, "beta.lst"},
                          {3, LB_ERR, nullptr}, {-1, LB_ERR, nullptr}, {200, LB_ERR, nullptr}};
    for (const Case& c : cases) {
        char buffer[255];
        // Filling the buffer with spaces makes untouched bytes visible. For "alpha" the NUL must
        // be at 5 and a space still at 6.
        std::memset(buffer, ' ', sizeof buffer);
        EXPECT_EQ(send(LB_GETTEXT, static_cast<WPARAM>(c.index), reinterpret_cast<LPARAM>(buffer)),
                  c.result)
            << c.index;
        // The length is asked for separately and must agree with what LB_GETTEXT returned, for bad
        // indexes too.
        EXPECT_EQ(send(LB_GETTEXTLEN, static_cast<WPARAM>(c.index)), c.result) << c.index;
        if (c.text) {
            const std::size_t n = std::strlen(c.text);
            EXPECT_EQ(std::string(buffer, n), c.text);
            EXPECT_EQ(buffer[n], '\0');
            EXPECT_EQ(buffer[n + 1], ' ') << "nothing written past the NUL";
        } else {
            EXPECT_EQ(buffer[0], ' ') << "nothing written for a bad index";
        }
    }
}

TEST_F(ListBoxMessages, CurrentSelectionIsErrWithNothingSelected) {
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(send(LB_SETCURSEL, 0), LB_ERR) << "an empty list selects nothing";
    fill({"a", "b", "c", "d"});
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    struct Case {
        int index;
        LRESULT result;
        LRESULT selected;
    };
    // -1 clears the selection and still answers LB_ERR, the same as an index out of range. The
    // valid cases between them set a selection again, so each clearing case has one to remove.
    const Case cases[] = {{2, 2, 2},           {0, 0, 0}, {-1, LB_ERR, LB_ERR},  {3, 3, 3},
                          {4, LB_ERR, LB_ERR}, {1, 1, 1}, {1000, LB_ERR, LB_ERR}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(LB_SETCURSEL, static_cast<WPARAM>(c.index)), c.result) << c.index;
        EXPECT_EQ(send(LB_GETCURSEL), c.selected) << c.index;
        // When nothing is selected c.selected is LB_ERR, which equals no index, so all four items
        // must answer 0.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(send(LB_GETSEL, static_cast<WPARAM>(i)), i == c.selected ? 1 : 0);
    }
    EXPECT_TRUE(listtest::notes().empty()) << "the program's own selection notifies nothing";
}

TEST_F(ListBoxMessages, SelectionFollowsItsItemWhenOthersComeAndGo) {
    fill({"b", "d"});
    send(LB_SETCURSEL, 1); // "d"
    // "a" sorts first and pushes the selected "d" from index 1 to 2. A selection kept as a fixed
    // index would now point at "b".
    add(list, "a");
    EXPECT_EQ(itemText(list, static_cast<int>(send(LB_GETCURSEL))), "d");
    add(list, "e");
    EXPECT_EQ(itemText(list, static_cast<int>(send(LB_GETCURSEL))), "d");
    // Deleting "a" in front of the selection brings "d" back to index 1.
    send(LB_DELETESTRING, 0);
    EXPECT_EQ(itemText(list, static_cast<int>(send(LB_GETCURSEL))), "d");
    // Deleting the selected item itself leaves nothing selected; the selection doesn't pass to a
    // neighbour.
    send(LB_DELETESTRING, static_cast<WPARAM>(send(LB_GETCURSEL)));
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxMessages, ResetContentEmptiesTheList) {
    fill({"a", "b", "c"});
    send(LB_SETCURSEL, 1);
    EXPECT_EQ(send(LB_GETCOUNT), 3);
    send(LB_RESETCONTENT);
    EXPECT_EQ(send(LB_GETCOUNT), 0);
    EXPECT_EQ(send(LB_GETCURSEL), LB_ERR);
    // itemText gives this marker text when the list has no such item.
    EXPECT_EQ(itemText(list, 0), "<LB_ERR>");
    EXPECT_EQ(add(list, "z"), 0);
    EXPECT_EQ(send(LB_GETCOUNT), 1);
}

TEST_F(ListBoxMessages, FindStringMatchesPrefixesWithoutCaseAndWraps) {
    fill({"apple", "Banana", "berry", "cherry"}); // sorted: apple Banana berry cherry
    struct Case {
        int start;
        const char* text;
        UINT message;
        LRESULT found;
    };
    // The search starts at the item after start and wraps. From 1, "B" finds berry at 2; from 2,
    // "b" passes cherry and apple and comes round to Banana at 1. A prefix such as "berr" is not
    // enough for LB_FINDSTRINGEXACT.
    const Case cases[] = {
        {-1, "b", LB_FINDSTRING, 1},
        {1, "B", LB_FINDSTRING, 2},
        {2, "b", LB_FINDSTRING, 1},
        {-1, "CHER", LB_FINDSTRING, 3},
        {-1, "x", LB_FINDSTRING, LB_ERR},
        {-1, "berry", LB_FINDSTRINGEXACT, 2},
        {-1, "berr", LB_FINDSTRINGEXACT, LB_ERR},
        {3, "APPLE", LB_FINDSTRINGEXACT, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send(c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
                  c.found)
            << c.text << " after " << c.start;
    // LB_SELECTSTRING matches by prefix as LB_FINDSTRING does, but also selects the item it finds.
    EXPECT_EQ(send(LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ch")), 3);
    EXPECT_EQ(send(LB_GETCURSEL), 3);
}

TEST_F(ListBoxMessages, ItemHeightIsTheFontsCellHeight) {
    const HDC hdc = GetDC(list);
    // A list that was never sent WM_SETFONT uses the system font, so that font is measured for
    // comparison.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    ReleaseDC(list, hdc);
    EXPECT_EQ(send(LB_GETITEMHEIGHT), tm.tmHeight);

    // A negative height asks for a character height without the internal leading, so the cell can
    // be taller than 11. The test therefore compares with the measured tmHeight.
    const HFONT small =
        CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0x22, "MS Sans Serif");
    send(WM_SETFONT, small, TRUE);
    EXPECT_EQ(static_cast<HFONT>(send(WM_GETFONT)), small);
    const HDC dc2 = GetDC(list);
    SelectObject(dc2, small);
    GetTextMetrics(dc2, &tm);
    ReleaseDC(list, dc2);
    // The list has to measure again when its font changes, or rows would keep the old height.
    EXPECT_EQ(send(LB_GETITEMHEIGHT), tm.tmHeight);

    fill({"a", "b", "c"});
    RECT r;
    EXPECT_NE(send(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    RECT client;
    GetClientRect(list, &client);
    // The list is not scrolled, so item 2 begins two row heights below the top and ends at three.
    EXPECT_EQ(r.top, 2 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 3 * tm.tmHeight);
    EXPECT_EQ(r.right, client.right);
    EXPECT_EQ(send(LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)), LB_ERR);
    // The list still uses the font, so the window has to go before the font is deleted.
    DestroyWindow(list);
    DeleteObject(small);
}

TEST_F(ListBoxMessages, ItemDataAndBadArgumentsAnswerErr) {
    fill({"a", "b"});
    // The value needs more than 16 bits, so a cut to a word would show when it is read back.
    EXPECT_EQ(send(LB_SETITEMDATA, 1, 0x12345678), LB_OKAY);
    EXPECT_EQ(send(LB_GETITEMDATA, 1), 0x12345678);
    EXPECT_EQ(send(LB_GETITEMDATA, 2), LB_ERR);
    EXPECT_EQ(send(LB_ADDSTRING, 0, 0), LB_ERR) << "no text";
    EXPECT_EQ(send(LB_GETTEXT, 0, 0), LB_ERR) << "no buffer";
    EXPECT_EQ(send(LB_SETSEL, TRUE, 0), LB_ERR) << "a single-selection list";
    // The refused LB_ADDSTRING must not have left an empty item behind.
    EXPECT_EQ(send(LB_GETCOUNT), 2);
}

TEST_F(ListBoxMessages, GetDlgCodeAsksForArrowsAndCharacters) {
    // These flags make a dialog pass arrow keys and characters to the list. The comparison is
    // exact, so Tab and Enter stay with the dialog.
    EXPECT_EQ(send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

} // namespace
