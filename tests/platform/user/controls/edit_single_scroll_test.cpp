// The single-line edit control scrolling sideways to keep the caret in view,
// and a field without ES_AUTOHSCROLL taking only what it can show.
#include "platform/user/controls/edit_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The tests live in the harness's namespace and use its helpers unqualified.
namespace edittest {
namespace {

TEST(EditSingle, ScrollsSidewaysToKeepTheCaretVisible) {
    makeEdit(kSearchFieldStyle, RECT{20, 20, 100, 40});
    const std::string digits = "0123456789012345678901234567890123456789";
    script::click(edit());
    script::type(digits);
    script::check(
        [&] {
            EXPECT_EQ(editText(), digits);
            expectCaretInViewSideways("after typing");
            EXPECT_GT(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0), 10);
        },
        "typed");
    script::key(VK_HOME);
    script::check(
        [&] {
            expectCaretInViewSideways("after Home");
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
            expectCaretInViewSideways("after Right");
            const auto first = SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            EXPECT_GT(first, 2);
            EXPECT_LT(first, 14);
        },
        "right");
    script::key(VK_END);
    script::check([&] { expectCaretInViewSideways("after End"); }, "end");
    quit();
    runLoop();
}

TEST(EditSingle, DraggingPastTheLeftEdgeScrollsBack) {
    makeEdit(kSearchFieldStyle, RECT{20, 20, 100, 40});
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
    quit();
    runLoop();
}

TEST(EditSingle, WithoutAutoScrollTakesOnlyWhatFitsAndMapsCase) {
    auto& h = makeEdit(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_UPPERCASE, RECT{20, 20, 70, 40});
    script::click(edit());
    script::type("m\xC3\xA4mmmmmmmmmmmmmmm");
    script::check([&] {
        const std::string text = editText();
        ASSERT_GT(text.size(), 2u);
        EXPECT_LT(text.size(), 17u);
        EXPECT_EQ(text, "M\xC4" + std::string(text.size() - 2, 'M'));
        EXPECT_LE(textX(text, int(text.size())), 48);
        const auto codes = h.editCodes();
        EXPECT_GT(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 0);
        EXPECT_EQ(SendMessage(h.edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    });
    quit();
    runLoop();
}

} // namespace
} // namespace edittest
