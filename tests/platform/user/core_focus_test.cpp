// Focus and activation: WM_KILLFOCUS before WM_SETFOCUS, activation of the
// focus window's top-level window, the last focused control coming back, and
// the backend's focus events.
#include "core_recorder.h"

#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using coretest::logOf;

namespace {

// Two top-level windows are set up: main with the controls a and b, and other with c. Main is
// shown last and so starts as the active one. Most tests call the focus functions directly and
// compare the getters with the recorded messages. Backend events are injected and then taken in by
// a PeekMessage, while the key state tests play a script inside a loop, because the state changes
// as keys are processed.
class CoreFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        main = coretest::makeTop("Haupt");
        a = coretest::makeChild(main, 1, 0, 0, 50, 20, WS_VISIBLE | WS_TABSTOP);
        b = coretest::makeChild(main, 2, 0, 30, 50, 20, WS_VISIBLE | WS_TABSTOP);
        other = coretest::makeTop("Neben");
        c = coretest::makeChild(other, 3, 0, 0, 50, 20, WS_VISIBLE | WS_TABSTOP);
        ShowWindow(other, SW_SHOW);
        ShowWindow(main, SW_SHOW);
    }
    HWND main = 0, a = 0, b = 0, other = 0, c = 0;
};

TEST_F(CoreFocus, KillFocusGoesToTheOldWindowBeforeSetFocusToTheNew) {
    SetFocus(a);
    coretest::clearLog();
    // SetFocus returns the window that had the focus before, here a.
    EXPECT_EQ(SetFocus(b), a);
    std::vector<std::pair<HWND, UINT>> seen;
    for (const auto& l : coretest::log())
        if (l.message == WM_KILLFOCUS || l.message == WM_SETFOCUS)
            seen.emplace_back(l.hwnd, l.message);
    EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    // Each message names the other side: WM_KILLFOCUS carries the window gaining the focus,
    // WM_SETFOCUS the one losing it.
    EXPECT_EQ(logOf(WM_KILLFOCUS, a)[0].wParam, b);
    EXPECT_EQ(logOf(WM_SETFOCUS, b)[0].wParam, a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SetFocus(b), b) << "nothing is sent when the focus stays";
    // The count is still 1 from the first change, so the repeated call sent nothing.
    EXPECT_EQ(logOf(WM_SETFOCUS, b).size(), 1u);
}

TEST_F(CoreFocus, FocusInAnInactiveWindowActivatesItAndTheLastControlComesBack) {
    // Main has to have b as its last focused control before c takes the focus, or there would be
    // nothing to bring back.
    SetFocus(b);
    ASSERT_EQ(GetActiveWindow(), main);
    SetFocus(c);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), c);
    const auto inactive = logOf(WM_ACTIVATE, main);
    ASSERT_FALSE(inactive.empty());
    EXPECT_EQ(inactive.back().wParam, WA_INACTIVE);
    SetActiveWindow(main);
    EXPECT_EQ(GetFocus(), b) << "the window got its last focused control back";
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), c);
}

TEST_F(CoreFocus, BackendFocusEventsActivateAndDeactivate) {
    SetFocus(a);
    display::Event e;
    e.type = display::EventType::FocusIn;
    e.surface = user::surfaceOf(other);
    script::backend().inject(e);
    MSG m;
    // The peek lets the queue take in the injected event; PM_NOREMOVE leaves any message found
    // where it is.
    PeekMessage(&m, 0, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(GetActiveWindow(), other);
    e.type = display::EventType::FocusIn;
    e.surface = user::surfaceOf(main);
    script::backend().inject(e);
    PeekMessage(&m, 0, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), a);

    // Going to another program only deactivates: no other window of ours takes over.
    e.type = display::EventType::FocusOut;
    // The event still names the surface of main from the step before, both for this loss and for
    // the return below.
    script::backend().inject(e);
    PeekMessage(&m, 0, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    e.type = display::EventType::FocusIn;
    script::backend().inject(e);
    PeekMessage(&m, 0, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), a) << "coming back gives the last focused control back";
}

TEST_F(CoreFocus, HidingOrDestroyingTheFocusMovesItToTheParentAndActivationOn) {
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    // The parent takes over, not the sibling b, though b is visible and a tab stop.
    EXPECT_EQ(GetFocus(), main);
    SetFocus(b);
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_FALSE(IsWindow(b));
    DestroyWindow(main);
    EXPECT_EQ(GetActiveWindow(), other) << "the next top-level window becomes active";
    DestroyWindow(other);
    // No top-level window is left, so both active window and focus become 0.
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(CoreFocus, CaptureIsReleasedWhenItsWindowGoes) {
    // SetCapture returns the previous capture window, and there was none.
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(GetCapture(), a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), 0);
    SetCapture(b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(CoreFocus, KeyStateFollowsTheKeysAndModifiers) {
    script::keyDown(VK_SHIFT, script::Shift);
    // The high bit of the 16-bit result means down, which makes the value negative.
    script::check([] { EXPECT_LT(GetKeyState(VK_SHIFT), 0); }, "shift down");
    script::keyUp(VK_SHIFT);
    script::check([] { EXPECT_GE(GetKeyState(VK_SHIFT), 0); }, "shift up");
    script::step([] { PostQuitMessage(0); }, "quit");
    script::run([this] { script::messageLoop(main); });
}

TEST_F(CoreFocus, TheAsyncKeyStateCountsPressesNoWindowTook) {
    // The focus window's top-level window is disabled: the key goes to no
    // window, but the key state knows it was pressed, once.
    SetFocus(a);
    EnableWindow(main, FALSE);
    // The steps run later and share this list through the pointer, so every look adds to the same
    // one.
    auto seen = std::make_shared<std::vector<int>>();
    const auto look = [seen] {
        // Two reads in a row show that the first uses up the low "pressed since the last read"
        // bit, while the high "held" bit stays for as long as the key is down.
        seen->push_back(GetAsyncKeyState(VK_ESCAPE));
        seen->push_back(GetAsyncKeyState(VK_ESCAPE));
    };
    script::step([] { GetAsyncKeyState(VK_ESCAPE); }, "forget earlier presses");
    script::key(VK_ESCAPE);
    script::check(look, "after a press and release");
    script::keyDown(VK_ESCAPE);
    script::check(look, "while held");
    script::keyUp(VK_ESCAPE);
    script::check(look, "released");
    script::step([] { PostQuitMessage(0); }, "quit");
    coretest::clearLog();
    script::run([this] { script::messageLoop(main); });
    // Press and release give 1 then 0; held gives 0x8001 then 0x8000; after the release both reads
    // are 0. The casts to int16 make the held values negative, as the function returns them.
    EXPECT_EQ(*seen,
              (std::vector<int>{1, 0, int(std::int16_t(0x8001)), int(std::int16_t(0x8000)), 0, 0}));
    EXPECT_TRUE(logOf(WM_KEYDOWN, a).empty()) << "no window took the key";
    EXPECT_TRUE(logOf(WM_KEYDOWN, main).empty());
}

} // namespace
