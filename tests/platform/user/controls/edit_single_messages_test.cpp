// The single-line edit control's text and selection messages, its
// notifications, and the keys it leaves to the dialog.
#include "platform/user/controls/edit_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The tests live in the harness's namespace and use its helpers unqualified.
namespace edittest {
namespace {

using script::Shift;

// Up to the click, messages are sent directly and checked at once. From there on the steps are
// queued for runLoop, and several checks also change the text, selection or notes that the next
// steps start from.
TEST(EditSingle, TextMessagesAndNotifications) {
    auto& h = makeEdit(kSearchFieldStyle, kField);
    const HWND e = h.edit;
    EXPECT_TRUE(SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Suchstring")));
    EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(GetWindowTextLength(e), 10);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    char small[5] = "????";
    // The size includes the NUL, so 5 leaves room for 4 characters.
    EXPECT_EQ(GetWindowText(e, small, 5), 4);
    EXPECT_STREQ(small, "Such");
    char none[1] = {'x'};
    // One byte holds just the NUL: the result is 0, yet the 'x' is overwritten.
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(none)), 0);
    EXPECT_EQ(none[0], '\0');

    // The text is 10 bytes long. A reversed pair is put in order (7, 3 gives 3, 7), an end beyond
    // the text is cut to 10, and 0xFFFF as the end selects to the end. As the start it leaves an
    // empty selection at 10, which is also where the case before it ended.
    struct SelCase {
        WORD start, end;
        std::pair<int, int> sel;
        int caret;
    } const sels[] = {
        {0, 0xFFFF, {0, 10}, 10}, {2, 5, {2, 5}, 5},         {7, 3, {3, 7}, 3},
        {4, 999, {4, 10}, 10},    {0xFFFF, 0, {10, 10}, 10}, {3, 3, {3, 3}, 3},
    };
    for (const SelCase& c : sels) {
        SendMessage(e, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
        EXPECT_EQ(selection(), c.sel) << c.start << "," << c.end;
        EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 0xFFFF, 0), 0);
    }
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 4));
    // "Such" is replaced and "string" stays. Unlike WM_SETTEXT above, this sets the modify flag.
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Such-"));
    EXPECT_EQ(script::textOf(e), "Such-string");
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);

    // The limit holds for typing, not for WM_SETTEXT.
    SetWindowText(e, "");
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    // Drops the notes of the messages so far, so that EN_SETFOCUS from the click comes first.
    h.notes.clear();
    script::click(script::window(e));
    // "abc" fits and gives three EN_CHANGE; "d" and "e" are refused with one EN_MAXTEXT each.
    script::type("abcde");
    script::check(
        [&] {
            EXPECT_EQ(script::textOf(e), "abc");
            EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
            const auto codes = h.editCodes();
            // Guards front(), which is undefined on an empty vector.
            ASSERT_FALSE(codes.empty());
            EXPECT_EQ(codes.front(), EN_SETFOCUS);
            EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
            EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
            // These 17 bytes stay in the field and give the 0, 17 selections expected below.
            SetWindowText(e, "longer than three");
            EXPECT_EQ(script::textOf(e), "longer than three");
            EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
            h.notes.clear();
        },
        "limit");
    // Tab moves the focus on (EN_KILLFOCUS); Shift+Tab back selects everything.
    script::key(VK_TAB);
    script::check(
        [&] {
            EXPECT_EQ(GetFocus(), h.button);
            EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_KILLFOCUS}));
            h.notes.clear();
        },
        "tab away");
    script::key(VK_TAB, Shift);
    script::check(
        [&] {
            EXPECT_EQ(GetFocus(), e);
            EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_SETFOCUS}));
            EXPECT_EQ(selection(), std::make_pair(0, 17));
            // Undoes the full selection, so that the next arrival by Tab has to select everything
            // anew.
            SendMessage(e, EM_SETSEL, 0, MAKELPARAM(4, 4));
        },
        "tab back");
    // Tab forward, over the button and round to the field, selects all again.
    script::key(VK_TAB);
    // The window has two controls to stop at, so the second Tab wraps round from the button to the
    // field.
    script::key(VK_TAB);
    script::check(
        [&] {
            EXPECT_EQ(GetFocus(), e);
            EXPECT_EQ(selection(), std::make_pair(0, 17));
            POINT caret;
            GetCaretPos(&caret);
            // An x of 1 is where the text begins, so a larger one means that the caret is not at
            // the start.
            EXPECT_GT(caret.x, 1) << "the caret stands at the end of the selection";
        },
        "tab round");
    quit();
    runLoop();
}

TEST(EditSingle, EnterAndEscGoToTheDialog) {
    auto& h = makeEdit(kSearchFieldStyle, kField, "abc");
    script::click(edit());
    script::step([&] { h.notes.clear(); }, "clear");
    // Enter arrives as IDOK, which equals the button's id 1, and Esc as IDCANCEL. Neither comes
    // from the edit control, so both show up in otherCommands().
    script::key(VK_RETURN);
    script::key(VK_ESCAPE);
    script::check([&] {
        EXPECT_EQ(editText(), "abc");
        const auto ids = h.otherCommands();
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(ids[0], IDOK);
        EXPECT_EQ(ids[1], IDCANCEL);
        // The exact value matters: with DLGC_WANTALLKEYS in it the dialog would leave Enter and
        // Esc to the field.
        EXPECT_EQ(SendMessage(h.edit, WM_GETDLGCODE, 0, 0),
                  DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    });
    quit();
    runLoop();
}

} // namespace
} // namespace edittest
