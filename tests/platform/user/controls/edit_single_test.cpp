// The single-line edit control (the search field's style), driven as a user
// would: typing, caret keys, mouse selection, clipboard keys, scrolling.
#include "platform/user/controls/edit_harness.h"

#include "platform/user/clipboard_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using edittest::harness;
using edittest::makeEdit;
using edittest::selection;
using script::Ctrl;
using script::Shift;

constexpr RECT kField{20, 20, 260, 40};
auto edit() { return script::window(harness().edit); }

struct KeyCase {
    const char* name;
    std::string initial;
    std::function<void()> actions; // script steps
    std::string text;
    std::pair<int, int> sel;
};

TEST(EditSingle, TypingAndCaretKeys) {
    const KeyCase cases[] = {
        {"typed 1252 characters", "",
         [] { script::type("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC"); }, "Gr\xF6\xDF" "e \x80", {7, 7}},
        {"Backspace at the end", "abc", [] { script::key(VK_END); script::key(VK_BACK); }, "ab",
         {2, 2}},
        {"Delete at Home", "abc", [] { script::key(VK_HOME); script::key(VK_DELETE); }, "bc",
         {0, 0}},
        {"Backspace at Home does nothing", "abc",
         [] { script::key(VK_HOME); script::key(VK_BACK); }, "abc", {0, 0}},
        {"Delete at End does nothing", "abc", [] { script::key(VK_END); script::key(VK_DELETE); },
         "abc", {3, 3}},
        {"Left and Right insert in the middle", "ace",
         [] {
             script::key(VK_HOME);
             script::key(VK_RIGHT);
             script::type("b");
             script::key(VK_END);
             script::key(VK_LEFT);
             script::type("d");
         },
         "abcde", {4, 4}},
        {"Shift+Left twice from the end", "abcd",
         [] {
             script::key(VK_END);
             script::key(VK_LEFT, Shift);
             script::key(VK_LEFT, Shift);
         },
         "abcd", {2, 4}},
        {"Shift+Home from the middle, then typing replaces", "abcd",
         [] {
             edittest::setSel(2, 2);
             script::key(VK_HOME, Shift);
             script::type("X");
         },
         "Xcd", {1, 1}},
        {"Shift+End, then Delete", "abcd",
         [] {
             script::key(VK_HOME);
             script::key(VK_RIGHT);
             script::key(VK_END, Shift);
             script::key(VK_DELETE);
         },
         "a", {1, 1}},
        {"Backspace takes the selection only", "abcdef",
         [] {
             edittest::setSel(1, 3);
             script::key(VK_BACK);
         },
         "adef", {1, 1}},
        {"Right without Shift drops the selection", "abcd",
         [] {
             edittest::setSel(0, 2);
             script::key(VK_RIGHT);
         },
         "abcd", {3, 3}},
        {"Shift+Right back over the anchor", "abcd",
         [] {
             edittest::setSel(2, 2);
             script::key(VK_LEFT, Shift);
             script::key(VK_RIGHT, Shift);
             script::key(VK_RIGHT, Shift);
         },
         "abcd", {2, 3}},
        {"Ctrl+Left and Ctrl+Right by words", "PRINT a$, b",
         [] {
             script::key(VK_END);
             script::key(VK_LEFT, Ctrl);
             script::key(VK_LEFT, Ctrl);
             script::key(VK_RIGHT, {true, true, false});
         },
         "PRINT a$, b", {6, 10}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeEdit(edittest::kSearchFieldStyle, kField, c.initial);
        script::click(edit());
        c.actions();
        script::check([&] {
            EXPECT_EQ(edittest::editText(), c.text);
            EXPECT_EQ(selection(), c.sel);
        });
        edittest::quit();
        edittest::runLoop();
    }
}

TEST(EditSingle, MouseClickDragShiftClickAndDoubleClick) {
    const std::string text = "ABCDEFGH IJK";
    makeEdit(edittest::kSearchFieldStyle, kField, text);
    script::click(edit(), edittest::pointAt(text, 2));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 2)); }, "click");
    script::drag(edit(), edittest::pointAt(text, 1), edittest::pointAt(text, 5));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(1, 5)); }, "drag right");
    script::click(edit(), edittest::pointAt(text, 7), Shift);
    script::check([] { EXPECT_EQ(selection(), std::make_pair(1, 7)); }, "shift click");
    script::drag(edit(), edittest::pointAt(text, 6), edittest::pointAt(text, 3));
    script::check(
        [] {
            EXPECT_EQ(selection(), std::make_pair(3, 6));
            // The caret stands where the drag ended: Shift+Left grows to the left.
        },
        "drag left");
    script::key(VK_LEFT, Shift);
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 6)); }, "anchor kept");
    script::doubleClick(edit(), edittest::pointAt(text, 10));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(9, 12)); }, "double click");
    // Dragging past the right edge of a short text ends at its end.
    script::drag(edit(), edittest::pointAt(text, 0), POINT{400, 10});
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(0, int(text.size()))); },
                  "drag out");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, ClipboardKeys) {
    makeEdit(edittest::kSearchFieldStyle, kField, "Hallo Welt");
    script::click(edit());
    edittest::setSel(6, 10);
    script::key('C', Ctrl);
    script::check([] {
        EXPECT_EQ(edittest::systemClipboard(), "Welt");
        EXPECT_EQ(edittest::editText(), "Hallo Welt");
    }, "Ctrl+C");
    edittest::setSel(0, 6);
    script::key('X', Ctrl);
    script::check([] {
        EXPECT_EQ(edittest::systemClipboard(), "Hallo ");
        EXPECT_EQ(edittest::editText(), "Welt");
    }, "Ctrl+X");
    script::key(VK_END);
    script::key('V', Ctrl);
    script::check([] { EXPECT_EQ(edittest::editText(), "WeltHallo "); }, "Ctrl+V");
    edittest::setSel(0, 4);
    script::key(VK_DELETE, Shift);
    script::check([] {
        EXPECT_EQ(edittest::systemClipboard(), "Welt");
        EXPECT_EQ(edittest::editText(), "Hallo ");
    }, "Shift+Del");
    script::key(VK_HOME);
    script::key(VK_INSERT, Shift);
    script::check([] { EXPECT_EQ(edittest::editText(), "WeltHallo "); }, "Shift+Ins");
    script::step([] { edittest::setSystemClipboard("fremd"); }, "another program");
    edittest::setSel(4, 9);
    script::key(VK_INSERT, Ctrl);
    script::check([] { EXPECT_EQ(edittest::systemClipboard(), "Hallo"); }, "Ctrl+Ins");
    // Text of another program: 1252 forms, and only its first line in a single line.
    script::step([] { edittest::setSystemClipboard("\xE2\x82\xAC" "5 f\xC3\xBCr\nzwei\n"); },
                 "another program");
    edittest::setSel(0, -1);
    script::key('V', Ctrl);
    script::check([] { EXPECT_EQ(edittest::editText(), "\x80" "5 f\xFCr"); }, "first line");
    // An empty selection copies nothing.
    script::step([] { edittest::setSystemClipboard("bleibt"); }, "another program");
    edittest::setSel(2, 2);
    script::key('C', Ctrl);
    script::check([] { EXPECT_EQ(edittest::systemClipboard(), "bleibt"); }, "empty copy");
    // The clipboard held by another program: cut keeps the text.
    script::step([] { user::clipboardHeldByOther(true); }, "held");
    edittest::setSel(0, 2);
    script::key('X', Ctrl);
    script::key('V', Ctrl);
    script::check([] {
        EXPECT_EQ(edittest::editText(), "\x80" "5 f\xFCr");
        user::clipboardHeldByOther(false);
    }, "held");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, ScrollsSidewaysToKeepTheCaretVisible) {
    makeEdit(edittest::kSearchFieldStyle, RECT{20, 20, 100, 40});
    const std::string digits = "0123456789012345678901234567890123456789";
    script::click(edit());
    script::type(digits);
    auto caretInside = [](const char* where) {
        POINT caret;
        GetCaretPos(&caret);
        RECT client;
        GetClientRect(harness().edit, &client);
        EXPECT_GE(caret.x, 0) << where;
        EXPECT_LT(caret.x, client.right) << where;
    };
    script::check([&] {
        EXPECT_EQ(edittest::editText(), digits);
        caretInside("after typing");
        EXPECT_GT(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
    }, "typed");
    script::key(VK_HOME);
    script::check([&] {
        caretInside("after Home");
        EXPECT_EQ(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
        POINT caret;
        GetCaretPos(&caret);
        EXPECT_EQ(caret.x, 1);
    }, "home");
    // Right steps one at a time: the view jumps by about a third of the width
    // when the caret leaves it, never by a single character.
    for (int i = 0; i < 14; ++i) script::key(VK_RIGHT);
    script::check([&] {
        caretInside("after Right");
        const auto first = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        EXPECT_GT(first, 2);
        EXPECT_LT(first, 14);
    }, "right");
    script::key(VK_END);
    script::check([&] { caretInside("after End"); }, "end");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, DraggingPastTheLeftEdgeScrollsBack) {
    makeEdit(edittest::kSearchFieldStyle, RECT{20, 20, 100, 40});
    const std::string digits = "0123456789012345678901234567890123456789";
    SetWindowText(harness().edit, digits.c_str());
    script::click(edit());
    script::key(VK_END);
    LRESULT firstBefore = 0;
    script::check([&] { firstBefore = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0); },
                  "end");
    script::drag(edit(), POINT{60, 10}, POINT{-40, 10});
    script::check([&] {
        const auto sel = selection();
        EXPECT_EQ(sel.second, int(digits.size())); // the anchor stays at the press
        const auto first = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0);
        EXPECT_LT(first, firstBefore);
        EXPECT_LE(sel.first, first);
    }, "dragged out");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, WithoutAutoScrollTakesOnlyWhatFitsAndMapsCase) {
    auto& h = makeEdit(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE, RECT{20, 20, 70, 40});
    script::click(edit());
    script::type("abcdefghijklmnop\xC3\xA4");
    script::check([&] {
        const std::string text = edittest::editText();
        EXPECT_GT(text.size(), 1u);
        EXPECT_LT(text.size(), 17u);
        EXPECT_EQ(text, std::string("ABCDEFGHIJKLMNOP").substr(0, text.size()));
        EXPECT_LE(edittest::textX(text, int(text.size())), 48);
        EXPECT_GT(std::count(h.editCodes().begin(), h.editCodes().end(), EN_MAXTEXT), 0);
        EXPECT_EQ(SendMessage(h.edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    });
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, TextMessagesAndNotifications) {
    auto& h = makeEdit(edittest::kSearchFieldStyle, kField);
    const HWND e = h.edit;
    EXPECT_TRUE(SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Suchstring")));
    EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(GetWindowTextLength(e), 10);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    char small[5] = "????";
    EXPECT_EQ(GetWindowText(e, small, 5), 4);
    EXPECT_STREQ(small, "Such");
    char none[1] = {'x'};
    EXPECT_EQ(SendMessage(e, WM_GETTEXT, 1, reinterpret_cast<LPARAM>(none)), 0);
    EXPECT_EQ(none[0], '\0');

    struct SelCase {
        WORD start, end;
        std::pair<int, int> sel;
        int caret;
    } const sels[] = {
        {0, 0xFFFF, {0, 10}, 10}, {2, 5, {2, 5}, 5},  {7, 3, {3, 7}, 3},
        {4, 999, {4, 10}, 10},    {0xFFFF, 0, {10, 10}, 10}, {3, 3, {3, 3}, 3},
    };
    for (const SelCase& c : sels) {
        SendMessage(e, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
        EXPECT_EQ(selection(), c.sel) << c.start << "," << c.end;
        EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, 0xFFFF, 0), 0);
    }
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 4));
    SendMessage(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("Such-"));
    EXPECT_EQ(script::textOf(e), "Such-string");
    EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
    SendMessage(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);

    // The limit holds for typing, not for WM_SETTEXT.
    SetWindowText(e, "");
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    h.notes.clear();
    script::click(script::window(e));
    script::type("abcde");
    script::check([&] {
        EXPECT_EQ(script::textOf(e), "abc");
        EXPECT_TRUE(SendMessage(e, EM_GETMODIFY, 0, 0));
        const auto codes = h.editCodes();
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.front(), EN_SETFOCUS);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 3);
        EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);
        SetWindowText(e, "longer than three");
        EXPECT_EQ(script::textOf(e), "longer than three");
        EXPECT_FALSE(SendMessage(e, EM_GETMODIFY, 0, 0));
        h.notes.clear();
    }, "limit");
    // Tab moves the focus on (EN_KILLFOCUS); Shift+Tab back selects everything.
    script::key(VK_TAB);
    script::check([&] {
        EXPECT_EQ(GetFocus(), h.button);
        EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_KILLFOCUS}));
        h.notes.clear();
    }, "tab away");
    script::key(VK_TAB, Shift);
    script::check([&] {
        EXPECT_EQ(GetFocus(), e);
        EXPECT_EQ(h.editCodes(), (std::vector<WORD>{EN_SETFOCUS}));
        EXPECT_EQ(selection(), std::make_pair(0, 17));
    }, "tab back");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, EnterAndEscGoToTheDialog) {
    auto& h = makeEdit(edittest::kSearchFieldStyle, kField, "abc");
    script::click(edit());
    script::step([&] { h.notes.clear(); }, "clear");
    script::key(VK_RETURN);
    script::key(VK_ESCAPE);
    script::check([&] {
        EXPECT_EQ(edittest::editText(), "abc");
        const auto ids = h.otherCommands();
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_EQ(ids[0], IDOK);
        EXPECT_EQ(ids[1], IDCANCEL);
        EXPECT_EQ(SendMessage(h.edit, WM_GETDLGCODE, 0, 0),
                  DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    });
    edittest::quit();
    edittest::runLoop();
}

} // namespace
