// Keys to messages: WM_KEYDOWN/WM_KEYUP to the focus window, WM_SYSKEYDOWN
// while Alt is held and for F10, characters from typed text or from the keys
// that type none, never a second character for a key that came with text.
#include "core_recorder.h"

#include <gtest/gtest.h>

namespace {

// Each case plays one key into a focused child and compares the whole run of key and character
// messages it received, in order. The parent must receive none of them. Two further tests set up
// their own windows: one injects text while no window has the focus, the other turns the wheel and
// follows the message from the focus window to its parent.
struct KeyCase {
    const char* name;
    WORD vk;
    script::Mods mods;
    std::vector<std::pair<UINT, WPARAM>> want; // key and character messages, in order
};

class CoreKeyboard : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Tasten");
        field = coretest::makeChild(top, 1, 0, 0, 50, 20);
        ShowWindow(top, SW_SHOW);
        SetFocus(field);
    }
    HWND top = 0, field = 0;
};

std::vector<std::pair<UINT, WPARAM>> keyMessages(HWND hwnd) {
    std::vector<std::pair<UINT, WPARAM>> out;
    // Message 0 asks the log for all messages of the window; the range below then keeps key down,
    // key up and character messages, with their Alt forms.
    for (const auto& l : coretest::logOf(0, hwnd))
        if (l.message >= WM_KEYFIRST && l.message <= WM_KEYLAST)
            out.emplace_back(l.message, l.wParam);
    return out;
}

TEST_P(CoreKeyboard, KeyGivesTheseMessages) {
    const KeyCase& c = GetParam();
    script::key(c.vk, c.mods);
    script::step([] { PostQuitMessage(0); }, "quit");
    script::run([] {
        MSG m;
        // The loop does not call IsDialogMessage, so Enter reaches the field as a key instead of
        // looking for a default button. TranslateMessage has to come before the dispatch for
        // WM_CHAR to arrive between key down and key up.
        while (GetMessage(&m, 0, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    });
    EXPECT_EQ(keyMessages(field), c.want);
    EXPECT_TRUE(keyMessages(top).empty()) << "keys go to the focus window";
}

// The key messages carry the virtual key and the character messages the typed character, so A
// without Shift gives 'A', 'a', 'A'. Ctrl keeps the low five bits of the letter: 'V' is 0x56 and
// gives 0x16. Alt changes all three messages to their WM_SYS forms, and F10 gets these even
// without Alt. Arrows and F10 give no character.
INSTANTIATE_TEST_SUITE_P(
    Keys, CoreKeyboard,
    ::testing::Values(
        KeyCase{"Letter", 'A', script::None, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
        KeyCase{"ShiftLetter",
                'A',
                script::Shift,
                {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}, {WM_KEYUP, 'A'}}},
        KeyCase{"Enter",
                VK_RETURN,
                script::None,
                {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}, {WM_KEYUP, VK_RETURN}}},
        KeyCase{"Backspace",
                VK_BACK,
                script::None,
                {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 0x08}, {WM_KEYUP, VK_BACK}}},
        KeyCase{"CtrlV", 'V', script::Ctrl, {{WM_KEYDOWN, 'V'}, {WM_CHAR, 0x16}, {WM_KEYUP, 'V'}}},
        KeyCase{"Arrow", VK_LEFT, script::None, {{WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, VK_LEFT}}},
        KeyCase{"AltLetter",
                'O',
                script::Alt,
                {{WM_SYSKEYDOWN, 'O'}, {WM_SYSCHAR, 'o'}, {WM_SYSKEYUP, 'O'}}},
        KeyCase{"F10", VK_F10, script::None, {{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}}}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST(CoreKeyboardText, TextWithAltIsDroppedAndTheKeysOfTheActiveWindowWithoutFocus) {
    coretest::freshPlatform();
    const HWND top = coretest::makeTop("Aktiv");
    ShowWindow(top, SW_SHOW);
    // With no focus window, the text has to go to the active window itself.
    SetFocus(0);
    script::step(
        [] {
            display::Event e;
            e.type = display::EventType::Text;
            e.text = "x";
            e.alt = true;
            // The same event is sent twice: first with Alt and "x", then without Alt and "y", so
            // the single character logged tells which one came through.
            script::backend().inject(e);
            e.alt = false;
            e.text = "y";
            script::backend().inject(e);
        },
        "text");
    script::step([] { PostQuitMessage(0); }, "quit");
    script::run([] { script::messageLoop(); });
    const auto chars = coretest::logOf(WM_CHAR, top);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, 'y');
}

TEST(CoreKeyboardWheel, TheWheelGoesToTheFocusWindowAndUpToItsParent) {
    coretest::freshPlatform();
    const HWND top = coretest::makeTop("Rad");
    const HWND field = coretest::makeChild(top, 1, 0, 0, 50, 20);
    ShowWindow(top, SW_SHOW);
    SetFocus(field);
    // The wheel is turned over the top-level window, yet the child must get it because it has the
    // focus.
    script::wheel(script::window(top), -2);
    script::step([] { PostQuitMessage(0); }, "quit");
    script::run([] { script::messageLoop(); });
    const auto at = coretest::logOf(WM_MOUSEWHEEL, field);
    ASSERT_EQ(at.size(), 1u);
    // The notches are a signed number in the high byte of wParam: -2 is held as 0xFE, which would
    // read as 254 without the cast.
    EXPECT_EQ(std::int8_t(HIBYTE(at[0].wParam)), -2);
    EXPECT_EQ(coretest::logOf(WM_MOUSEWHEEL, top).size(), 1u) << "passed on by DefWindowProc";
}

} // namespace
