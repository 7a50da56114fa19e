// Check boxes and radio buttons: their states, by the mouse and by messages.
#include "button_parent.h"

#include <gtest/gtest.h>

namespace buttontest {
namespace {

LRESULT checkOf(HWND h) {
    return SendMessage(h, BM_GETCHECK, 0, 0);
}

TEST(ButtonCheck, AutoCheckBoxTogglesAndNotifiesPlainOneOnlyNotifies) {
    freshParent();
    const HWND autoBox = makeControl("Button", "&sofort durchsuchen", WS_TABSTOP | BS_AUTOCHECKBOX,
                                     106, {10, 10, 200, 30});
    const HWND plainBox = makeControl("Button", "&Gro\xDF-/Kleinschreibung",
                                      WS_TABSTOP | BS_CHECKBOX, 111, {10, 40, 200, 60});
    script::click(script::window(autoBox));
    script::check(
        [&] {
            EXPECT_EQ(checkOf(autoBox), 1);
            // ASSERT leaves just this lambda when the count is wrong, so the indexing below cannot
            // run past the end of the list.
            ASSERT_EQ(commands().size(), 1u);
            EXPECT_EQ(commands()[0].id, 106);
            EXPECT_EQ(commands()[0].control, autoBox);
            EXPECT_EQ(commands()[0].code, BN_CLICKED);
        },
        "first click");
    script::click(script::window(autoBox));
    script::check([&] { EXPECT_EQ(checkOf(autoBox), 0); }, "second click");
    script::click(script::window(plainBox));
    script::check(
        [&] {
            EXPECT_EQ(checkOf(plainBox), 0) << "a plain check box leaves the state to its parent";
            // The auto box's two clicks account for the first two notifications, so the plain
            // box's is the third, at index 2.
            ASSERT_EQ(commands().size(), 3u);
            EXPECT_EQ(commands()[2].id, 111);
        },
        "plain box");
    // Space on the focused auto check box toggles it too.
    script::step([&] { SetFocus(autoBox); }, "focus");
    script::key(VK_SPACE);
    // The second click left the box at 0, so a single Space must bring it to 1.
    script::check([&] { EXPECT_EQ(checkOf(autoBox), 1); }, "space");
    quitStep();
    runScript();
}

TEST(ButtonCheck, SetCheckAndGetCheckByStyle) {
    freshParent();
    struct Case {
        DWORD style;
        WPARAM set;
        // What BM_GETCHECK returns afterwards. It differs from the value set where the style
        // cannot hold it: BS_AUTOCHECKBOX turns 2 into 1, and push buttons and group boxes stay at
        // 0.
        LRESULT got;
    };
    const Case cases[] = {
        {BS_CHECKBOX, 1, 1},      {BS_CHECKBOX, 0, 0},        {BS_AUTOCHECKBOX, 1, 1},
        {BS_AUTOCHECKBOX, 2, 1},  {BS_3STATE, 2, 2},          {BS_AUTO3STATE, 2, 2},
        {BS_RADIOBUTTON, 1, 1},   {BS_AUTORADIOBUTTON, 1, 1}, {BS_PUSHBUTTON, 1, 0},
        {BS_DEFPUSHBUTTON, 1, 0}, {BS_GROUPBOX, 1, 0},
    };
    for (const Case& c : cases) {
        const HWND h = makeControl("Button", "x", c.style, 60, {0, 0, 80, 20});
        // A new control starts unchecked, so a nonzero value read below can only come from
        // BM_SETCHECK.
        EXPECT_EQ(checkOf(h), 0);
        SendMessage(h, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(checkOf(h), c.got) << "style " << c.style << " set " << c.set;
        // Removed before the next case, which reuses the same id and rectangle.
        DestroyWindow(h);
    }
}

TEST(ButtonCheck, AutoThreeStateCyclesThroughItsStates) {
    freshParent();
    const HWND box = makeControl("Button", "drei", BS_AUTO3STATE, 5, {10, 10, 120, 30});
    // Three clicks make a full cycle: checked, the third state, then back to unchecked.
    for (LRESULT expected : {1, 2, 0}) {
        script::click(script::window(box));
        // Captured by value: expected is gone once the loop ends, while the check may run as late
        // as runScript().
        script::check([box, expected] { EXPECT_EQ(checkOf(box), expected); }, "click");
    }
    quitStep();
    runScript();
}

TEST(ButtonCheck, AutoRadioChecksItselfAndClearsTheRestOfItsGroup) {
    freshParent();
    // WS_GROUP opens a group that lasts until the next control carrying it, so A, B and C belong
    // together and D starts another.
    const HWND a = makeControl("Button", "A", WS_GROUP | BS_AUTORADIOBUTTON, 1, {10, 10, 80, 30});
    const HWND b = makeControl("Button", "B", BS_AUTORADIOBUTTON, 2, {10, 35, 80, 55});
    const HWND c = makeControl("Button", "C", BS_AUTORADIOBUTTON, 3, {10, 60, 80, 80});
    const HWND d = makeControl("Button", "D", WS_GROUP | BS_AUTORADIOBUTTON, 4, {10, 85, 80, 105});
    // Each group starts with one checked button, so the click on B has A to clear in its own group
    // and D to leave alone.
    SendMessage(a, BM_SETCHECK, 1, 0);
    SendMessage(d, BM_SETCHECK, 1, 0);
    script::click(script::window(b));
    script::check(
        [&] {
            EXPECT_EQ(checkOf(a), 0);
            EXPECT_EQ(checkOf(b), 1);
            EXPECT_EQ(checkOf(c), 0);
            EXPECT_EQ(checkOf(d), 1) << "another group";
        },
        "after clicking B");
    script::click(script::window(c));
    script::check(
        [&] {
            EXPECT_EQ(checkOf(b), 0);
            EXPECT_EQ(checkOf(c), 1);
            // Two clicks give two notifications: neither the buttons being cleared nor the
            // BM_SETCHECK messages above add any.
            EXPECT_EQ(commands().size(), 2u);
        },
        "after clicking C");
    quitStep();
    runScript();
}

TEST(ButtonCheck, SetCheckRepaintsTheCross) {
    freshParent();
    const HWND box = makeControl("Button", "Kreuz", BS_AUTOCHECKBOX, 9, {10, 10, 150, 30});
    // The 13-pixel box sits at the left, centred in the height; its cross meets in the middle.
    const int top = (20 - 13) / 2;
    // top is 7 / 2 = 3, so the box covers columns 0 to 12 and rows 3 to 15, and (6, 9) is its
    // centre.
    EXPECT_EQ(pixel(box, 6, top + 6), kWhite);
    EXPECT_EQ(pixel(box, 0, top + 6), kBlack) << "the frame";
    SendMessage(box, BM_SETCHECK, 1, 0);
    EXPECT_EQ(pixel(box, 6, top + 6), kBlack);
    // The cross runs along both diagonals, so two rows below the top corner it passes columns 2
    // and 12 - 2 = 10. Column 6 of that row lies between the strokes and must stay white.
    EXPECT_EQ(pixel(box, 2, top + 2), kBlack);
    EXPECT_EQ(pixel(box, 10, top + 2), kBlack);
    EXPECT_EQ(pixel(box, 6, top + 2), kWhite);
    SendMessage(box, BM_SETCHECK, 0, 0);
    EXPECT_EQ(pixel(box, 6, top + 6), kWhite);
}

} // namespace
} // namespace buttontest
