// The single-line edit control scrolling sideways to keep the caret in view,
// and a field without ES_AUTOHSCROLL taking only what it can show.
#include "platform/user/controls/edit_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using edittest::harness;
using edittest::makeEdit;
using edittest::selection;
using script::Ctrl;
using script::Shift;

constexpr RECT kField{20, 20, 260, 40};
auto edit() {
    return script::window(harness().edit);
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
    script::check(
        [&] {
            EXPECT_EQ(edittest::editText(), digits);
            caretInside("after typing");
            EXPECT_GT(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
        },
        "typed");
    script::key(VK_HOME);
    script::check(
        [&] {
            caretInside("after Home");
            EXPECT_EQ(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
            POINT caret;
            GetCaretPos(&caret);
            EXPECT_EQ(caret.x, 1);
        },
        "home");
    // Right steps one at a time: the view jumps by about a third of the width
    // when the caret leaves it, never by a single character.
    for (int i = 0; i < 14; ++i)
        script::key(VK_RIGHT);
    script::check(
        [&] {
            caretInside("after Right");
            const auto first = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            EXPECT_GT(first, 2);
            EXPECT_LT(first, 14);
        },
        "right");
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
    script::check(
        [&] {
            const auto sel = selection();
            EXPECT_EQ(sel.second, int(digits.size())); // the anchor stays at the press
            const auto first = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            EXPECT_LT(first, firstBefore);
            EXPECT_LT(sel.first, firstBefore); // the selection reached what was hidden
            EXPECT_GE(sel.first, first);       // and the caret is in view
        },
        "dragged out");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditSingle, WithoutAutoScrollTakesOnlyWhatFitsAndMapsCase) {
    auto& h = makeEdit(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE, RECT{20, 20, 70, 40});
    script::click(edit());
    script::type("m\xC3\xA4mmmmmmmmmmmmmmm");
    script::check([&] {
        const std::string text = edittest::editText();
        ASSERT_GT(text.size(), 2u);
        EXPECT_LT(text.size(), 17u);
        EXPECT_EQ(text, "M\xC4" + std::string(text.size() - 2, 'M'));
        EXPECT_LE(edittest::textX(text, int(text.size())), 48);
        const auto codes = h.editCodes();
        EXPECT_GT(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 0);
        EXPECT_EQ(SendMessage(h.edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    });
    edittest::quit();
    edittest::runLoop();
}

} // namespace
