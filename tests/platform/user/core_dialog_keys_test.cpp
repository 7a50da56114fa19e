// Dialog keys through IsDialogMessage in a window with real push buttons, an
// auto check box, a default push button, a hidden and a disabled button, a
// button without WS_TABSTOP and an edit-like control.
#include "core_recorder.h"

#include <gtest/gtest.h>

namespace {

// SetUp builds the controls and installs a hook that turns each WM_COMMAND reaching the window
// into a Command. A test queues keys, focus changes and checks as script steps; run adds the quit
// and plays them in order through a message loop that knows the dialog window. The list of
// commands is then compared whole, so an extra, missing or misplaced click fails the test.
// Anything done outside a step happens before the first queued key.
struct Command {
    int id;
    HWND control;
    WORD code;
    bool operator==(const Command& o) const {
        return id == o.id && control == o.control && code == o.code;
    }
};

// GoogleTest uses this operator to print readable commands when two lists differ.
std::ostream& operator<<(std::ostream& os, const Command& c) {
    return os << "{id " << c.id << ", control " << c.control << ", code " << c.code << "}";
}

class CoreDialogKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Dialog", WS_OVERLAPPED | WS_CAPTION, 400, 200);
        // The codes make the field keep letters and arrows and ask for its text to be selected. It
        // does not claim Tab or Enter, so these stay dialog keys.
        field = coretest::makeFakeButton(
            top, 10, "", DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL, WS_TABSTOP, 5, 5);
        one = button(11, "&Eins", BS_PUSHBUTTON | WS_TABSTOP, 5, 40);
        two = button(12, "&Zwei", BS_DEFPUSHBUTTON | WS_TABSTOP, 80, 40);
        box = button(13, "&Haken", BS_AUTOCHECKBOX | WS_TABSTOP, 160, 40);
        hidden = button(14, "&Versteckt", BS_PUSHBUTTON | WS_TABSTOP, 5, 80);
        off = button(15, "&Aus", BS_PUSHBUTTON | WS_TABSTOP, 80, 80);
        loose = button(16, "&Frei", BS_PUSHBUTTON, 160, 80);
        // Both buttons keep WS_TABSTOP, so skipping them must come from their state and not from
        // their style.
        ShowWindow(hidden, SW_HIDE);
        EnableWindow(off, FALSE);
        coretest::setAnswer([this](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT*) {
            // The fake field reports with code 0x7777 when it gains the focus; these reports are
            // left out so that the list holds what the keys caused.
            if (h == top && m == WM_COMMAND && HIWORD(l) != 0x7777)
                commands.push_back(Command{int(w), HWND(LOWORD(l)), HIWORD(l)});
            return false;
        });
        ShowWindow(top, SW_SHOW);
        SetFocus(field);
    }

    HWND button(int id, const char* text, DWORD style, int x, int y) {
        return CreateWindow("Button", text, WS_CHILD | WS_VISIBLE | style, x, y, 70, 24, top,
                            HMENU(id), 0, nullptr);
    }

    void run() {
        // The quit is queued last, so it runs after everything the test has queued.
        script::step([] { PostQuitMessage(0); }, "quit");
        script::run([this] { script::messageLoop(top); });
    }

    void expectFocus(HWND want, const char* label) {
        // The focus is read when the script gets here, between the keys before and after, so both
        // values are captured by copy.
        script::check([want, label] { EXPECT_EQ(GetFocus(), want) << label; }, label);
    }

    HWND top = 0, field = 0, one = 0, two = 0, box = 0, hidden = 0, off = 0, loose = 0;
    std::vector<Command> commands;
};

TEST_F(CoreDialogKeys, TabAndShiftTabFollowCreationOrderSkippingWhatCannotTakeIt) {
    ASSERT_NE(one, 0) << "the Button class is there";
    script::key(VK_TAB);
    expectFocus(one, "tab 1");
    script::key(VK_TAB);
    expectFocus(two, "tab 2");
    script::key(VK_TAB);
    expectFocus(box, "tab 3");
    script::key(VK_TAB);
    expectFocus(field, "tab wraps past hidden, disabled and non-tab-stop buttons");
    // Going backwards from the first control wraps to the check box, past the loose, disabled and
    // hidden buttons created after it.
    script::key(VK_TAB, script::Shift);
    expectFocus(box, "shift+tab wraps backwards");
    script::key(VK_TAB, script::Shift);
    expectFocus(two, "shift+tab");
    run();
    EXPECT_TRUE(commands.empty());
    // The direct call gives the same neighbours as the keys: forwards from the field comes button
    // 11, backwards comes 13.
    EXPECT_EQ(GetNextDlgTabItem(top, field, FALSE), one);
    EXPECT_EQ(GetNextDlgTabItem(top, field, TRUE), box);
}

TEST_F(CoreDialogKeys, TabIntoAControlWithSetSelSelectsAllBeforeItGetsTheFocus) {
    SetFocus(box);
    // Clearing after the focus is on the check box leaves only what the Tab causes; that Tab wraps
    // round to the field.
    coretest::clearLog();
    script::key(VK_TAB);
    run();
    const auto sel = coretest::logOf(EM_SETSEL, field);
    ASSERT_EQ(sel.size(), 1u);
    // Here both ends of the selection travel in lParam: start 0 in the low word, end 0xFFFF in the
    // high word, which means the whole text.
    EXPECT_EQ(sel[0].lParam, MAKELPARAM(0, 0xFFFF));
    const auto focus = coretest::logOf(WM_SETFOCUS, field);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(GetFocus(), field);
}

TEST_F(CoreDialogKeys, AltLetterClicksAPushButtonWhereItIsAndTogglesACheckBox) {
    script::key('E', script::Alt);
    expectFocus(field, "a push button's mnemonic leaves the focus");
    script::key('H', script::Alt);
    expectFocus(box, "a check box's mnemonic takes the focus");
    script::check([this] { EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1); }, "checked");
    script::key('V', script::Alt); // hidden
    script::key('A', script::Alt); // disabled
    script::key('F', script::Alt); // no tab stop, still a mnemonic
    run();
    // Five mnemonics give three commands: E, H and F click, while V and A add nothing because
    // their buttons are hidden and disabled.
    const std::vector<Command> want = {
        {11, one, BN_CLICKED}, {13, box, BN_CLICKED}, {16, loose, BN_CLICKED}};
    EXPECT_EQ(commands, want);
}

TEST_F(CoreDialogKeys, ThePlainLetterWorksWhileAButtonHasTheFocusOnly) {
    script::key('Z'); // the field takes characters
    // The focus change must be a step; a direct call would run before the first Z, which would
    // then click button 12.
    script::step([this] { SetFocus(one); }, "focus to a button");
    script::key('Z');
    script::key('H');
    run();
    const std::vector<Command> want = {{12, two, BN_CLICKED}, {13, box, BN_CLICKED}};
    EXPECT_EQ(commands, want);
    EXPECT_EQ(coretest::logOf(WM_CHAR, field).size(), 1u) << "the field got its 'z'";
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
}

TEST_F(CoreDialogKeys, EnterGoesToTheFocusedButtonElseTheDefaultButton) {
    script::key(VK_RETURN); // focus in the field
    script::step([this] { SetFocus(one); }, "focus to a push button");
    script::key(VK_RETURN);
    script::step([this] { SetFocus(box); }, "focus to the check box");
    script::key(VK_RETURN);
    script::key(VK_ESCAPE);
    run();
    // The focus is in turn on the field, button 11 and the check box. A check box does not take
    // Enter, so the third command is again from default button 12. Escape gives IDCANCEL with
    // neither control nor code.
    const std::vector<Command> want = {
        {12, two, BN_CLICKED}, {11, one, BN_CLICKED}, {12, two, BN_CLICKED}, {IDCANCEL, 0, 0}};
    EXPECT_EQ(commands, want);
    EXPECT_TRUE(coretest::logOf(WM_CHAR, field).empty()) << "Enter made no character";
}

TEST_F(CoreDialogKeys, EnterWithoutADefaultButtonIsIdOk) {
    // This turns the only default button into a plain one before Enter is played.
    SendMessage(two, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    script::key(VK_RETURN);
    run();
    // IDOK comes without a control because no button stands behind it.
    const std::vector<Command> want = {{IDOK, 0, BN_CLICKED}};
    EXPECT_EQ(commands, want);
}

TEST_F(CoreDialogKeys, SpaceClicksTheFocusedButtonOrCheckBox) {
    script::step([this] { SetFocus(one); }, "focus to a push button");
    script::key(VK_SPACE);
    script::step([this] { SetFocus(box); }, "focus to the check box");
    script::key(VK_SPACE);
    script::key(VK_SPACE);
    run();
    const std::vector<Command> want = {
        {11, one, BN_CLICKED}, {13, box, BN_CLICKED}, {13, box, BN_CLICKED}};
    EXPECT_EQ(commands, want);
    // The state goes from 0 to 1 and back to 0, while both presses still report a click.
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0) << "toggled twice";
}

TEST_F(CoreDialogKeys, ArrowsMoveWithinTheGroupForButtons) {
    // The start is a button because the field asks for the arrow keys itself.
    SetFocus(one);
    script::key(VK_RIGHT);
    expectFocus(two, "right");
    script::key(VK_LEFT);
    expectFocus(one, "left");
    // No button carries WS_GROUP, so the group reaches back to the field, the control created just
    // before button 11.
    script::key(VK_UP);
    expectFocus(field, "up");
    run();
}

TEST_F(CoreDialogKeys, IsDialogMessageTakesOnlyMessagesOfTheWindowAndItsControls) {
    const HWND other = coretest::makeTop("Other");
    MSG m;
    m.hwnd = other;
    m.message = WM_USER;
    // A true result tells the loop that the message is dealt with and must not be dispatched
    // again, so messages of another window have to give false.
    EXPECT_FALSE(IsDialogMessage(top, &m));
    m.hwnd = one;
    m.message = WM_MOUSEMOVE;
    EXPECT_TRUE(IsDialogMessage(top, &m));
    m.hwnd = top;
    m.message = WM_USER;
    EXPECT_TRUE(IsDialogMessage(top, &m));
}

} // namespace
