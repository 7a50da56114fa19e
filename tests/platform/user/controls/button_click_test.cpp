// Buttons as a user works them: mouse press and release, Space, focus.
#include "button_parent.h"

#include <gtest/gtest.h>

namespace buttontest {
namespace {

// Bits within the BM_GETSTATE answer. A button that is pressed and focused has both, 0x0004 |
// 0x0008 = 0x000C, so each is masked out and the whole value is never compared.
constexpr LRESULT kHighlight = 0x0004;
constexpr LRESULT kFocus = 0x0008;

bool highlighted(HWND button) {
    return (SendMessage(button, BM_GETSTATE, 0, 0) & kHighlight) != 0;
}

// Gives each test two push buttons under a new parent: one to work on, and another for the focus
// to move to. makeControl is passed no parent, so freshParent() has to come first.
class ButtonClick : public ::testing::Test {
  protected:
    void SetUp() override {
        freshParent();
        button = makeControl("Button", "&Suchen", WS_TABSTOP | BS_PUSHBUTTON, 7, {20, 20, 100, 44});
        other = makeControl("Button", "&Andere", WS_TABSTOP | BS_PUSHBUTTON, 8, {120, 20, 200, 44});
    }
    HWND button = 0, other = 0;
};

TEST_F(ButtonClick, PressAndReleaseInsideClicksReleaseOutsideDoesNot) {
    const auto ref = script::window(button);
    script::click(ref);
    script::check(
        [&] {
            ASSERT_EQ(commands().size(), 1u);
            EXPECT_EQ(commands()[0].id, 7);
            EXPECT_EQ(commands()[0].control, button);
            EXPECT_EQ(commands()[0].code, BN_CLICKED);
            EXPECT_EQ(GetFocus(), button) << "a click gives the button the focus";
            EXPECT_EQ(GetCapture(), 0);
        },
        "after a click");

    // Pressed, moved off, released off: no click.
    script::press(ref);
    script::check(
        [&] {
            EXPECT_TRUE(highlighted(button));
            // The capture is what keeps mouse messages coming once the pointer has left the
            // button; without it the move and the release outside would go to another window and
            // the button would stay pressed.
            EXPECT_EQ(GetCapture(), button);
        },
        "held");
    script::move(ref, POINT{-15, 5});
    script::check([&] { EXPECT_FALSE(highlighted(button)) << "off the button it looks up"; },
                  "moved off");
    script::release(ref, POINT{-15, 5});
    script::check(
        [&] {
            // Still the one notification from the first click: the release at x = -15 is left of
            // the button and adds none.
            EXPECT_EQ(commands().size(), 1u);
            EXPECT_EQ(GetCapture(), 0);
            EXPECT_FALSE(highlighted(button));
        },
        "released off");

    // Pressed, moved off and back, released on it: a click.
    script::press(ref);
    // The button is 100 - 20 = 80 pixels wide, so x = 200 is well past its right edge, and (10,
    // 10) is inside again.
    script::move(ref, POINT{200, 5});
    script::move(ref, POINT{10, 10});
    script::check([&] { EXPECT_TRUE(highlighted(button)); }, "back on it");
    script::release(ref, POINT{10, 10});
    script::check([&] { EXPECT_EQ(commands().size(), 2u); }, "released on it");
    quitStep();
    runScript();
}

TEST_F(ButtonClick, SpacePressesOnKeyDownAndClicksOnKeyUp) {
    SetFocus(button);
    script::keyDown(VK_SPACE);
    script::keyDown(VK_SPACE); // the key repeats while held
    script::check(
        [&] {
            EXPECT_TRUE(highlighted(button));
            EXPECT_TRUE(commands().empty());
        },
        "space held");
    script::keyUp(VK_SPACE);
    script::check(
        [&] {
            // Two key-downs and one key-up make a single click: the repeat must not count as a
            // second press.
            ASSERT_EQ(commands().size(), 1u);
            EXPECT_EQ(commands()[0].id, 7);
            EXPECT_FALSE(highlighted(button));
        },
        "space released");
    // Leaving with the key held ends the press without a click.
    script::keyDown(VK_SPACE);
    script::step([&] { SetFocus(other); }, "focus elsewhere");
    script::keyUp(VK_SPACE);
    script::check(
        [&] {
            // A click from either button would make this 2. The first has to drop its press when
            // it loses the focus, and the second receives a key-up without having seen the key go
            // down.
            EXPECT_EQ(commands().size(), 1u);
            EXPECT_FALSE(highlighted(button));
        },
        "after losing the focus");
    quitStep();
    runScript();
}

TEST_F(ButtonClick, DialogKeysReachTheRealButtons) {
    const HWND box = makeControl("Button", "&Unterverzeichnisse", WS_TABSTOP | BS_AUTOCHECKBOX, 112,
                                 {20, 60, 200, 80});
    SetFocus(button);
    // The mnemonic is the letter after '&' in the caption. For a check box it does what a click
    // does: it toggles the state, moves the focus and notifies the parent.
    script::key('U', script::Alt);
    script::check(
        [&] {
            EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
            EXPECT_EQ(GetFocus(), box);
            ASSERT_EQ(commands().size(), 1u);
            EXPECT_EQ(commands()[0].id, 112);
        },
        "Alt+U");
    script::key('A', script::Alt);
    script::check(
        [&] {
            ASSERT_EQ(commands().size(), 2u);
            EXPECT_EQ(commands()[1].id, 8) << "a push button's mnemonic clicks it";
        },
        "Alt+A");
    // Set explicitly, so that the Enter check does not depend on where Alt+A left the focus.
    script::step([&] { SetFocus(other); }, "focus on the other button");
    script::key(VK_RETURN);
    script::check(
        [&] {
            ASSERT_EQ(commands().size(), 3u);
            EXPECT_EQ(commands()[2].id, 8) << "Enter clicks the focused push button";
        },
        "Enter");
    quitStep();
    runScript();
}

TEST_F(ButtonClick, FocusShowsInTheState) {
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & kFocus, 0);
    SetFocus(button);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & kFocus, kFocus);
    // Sets the pressed look by message alone, with no mouse or key involved; the highlight bit
    // follows wParam while the focus stays where it is.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(highlighted(button));
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    EXPECT_FALSE(highlighted(button));
    SetFocus(other);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & kFocus, 0);
}

TEST_F(ButtonClick, AParentMayDestroyTheButtonInItsNotification) {
    // The handler runs while the button is still dealing with the release, so its window no longer
    // exists when the notification returns. Button code must not rely on the window after
    // notifying.
    onCommand([](const Command& c) { DestroyWindow(c.control); });
    script::click(script::window(button));
    script::key(VK_TAB); // the focus must have gone somewhere sane
    quitStep();
    runScript();
    // Looked at after the whole script, so the Tab key has also been handled with the button
    // already gone.
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_FALSE(IsWindow(button));
}

TEST_F(ButtonClick, GroupBoxTakesNoFocusAndLetsTheMouseThrough) {
    const HWND group = makeControl("Button", "Gruppe", BS_GROUPBOX, 0xFFFF, {10, 60, 300, 190});
    // The focus is put on a known button first, so that a group box taking it would be noticed.
    SetFocus(other);
    // HTTRANSPARENT tells the system to offer the mouse to the window underneath, which is why the
    // click below leaves no focus change, command or capture behind.
    EXPECT_EQ(SendMessage(group, WM_NCHITTEST, 0, MAKELPARAM(100, 150)), HTTRANSPARENT);
    script::click(script::window(group), POINT{100, 60});
    script::check(
        [&] {
            EXPECT_EQ(GetFocus(), other);
            EXPECT_TRUE(commands().empty());
            EXPECT_EQ(GetCapture(), 0);
        },
        "after clicking the group box");
    quitStep();
    runScript();
}

TEST_F(ButtonClick, DialogCodesFollowTheStyle) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    // The auto styles must answer just like their plain forms. Only push buttons report whether
    // they are the default, radio buttons add a bit of their own, and a group box answers as
    // static text does.
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_3STATE, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        // The class name is in capitals here but "Button" in SetUp, so the lookup has to ignore
        // case.
        const HWND h = makeControl("BUTTON", "x", c.style, 50, {0, 100, 40, 120});
        EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
        DestroyWindow(h);
    }
    // BM_SETSTYLE turns a push button into the default one and back.
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // BM_SETSTYLE may change only the button type. WS_TABSTOP from SetUp has to survive it, or Tab
    // would skip the button once it had become the default.
    EXPECT_NE(DWORD(GetWindowLong(button, GWL_STYLE)) & WS_TABSTOP, 0u);
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

} // namespace
} // namespace buttontest
