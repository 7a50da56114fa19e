// The message queue: GetMessage blocks until input comes, PeekMessage never
// waits, WM_PAINT only when nothing else is queued, SendMessage at once,
// PostMessage queued, WM_QUIT, filters; the wait with a time limit of the
// controls' local loops.
#include "core_recorder.h"

#include "platform/user/message_wait.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

// A message of the tests' own, far enough above WM_USER not to collide with the WM_USER + 1 of the
// filter test.
constexpr UINT kPing = WM_USER + 100;

// Each test starts with one shown top-level window and no paint owed. Without the flush, the tests
// that expect an empty queue would find the first WM_PAINT in it.
class CoreQueue : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop();
        ShowWindow(top, SW_SHOW);
        user::flushPaints();
    }
    HWND top = 0;
};

TEST_F(CoreQueue, PeekMessageReturnsAtOnceWhenNothingWaits) {
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(script::backend().failed()) << "a poll is not a wait";
}

TEST_F(CoreQueue, GetInputStateTakesInWhatTheScreenHoldsPastEventsThatMakeNoMessage) {
    EXPECT_FALSE(GetInputState());
    // Text that comes with Alt makes no message; a key after many such events
    // is still seen, and left queued.
    display::Event typed;
    typed.type = display::EventType::Text;
    typed.text = "x";
    typed.alt = true;
    // Forty events without a message stand before the key, so a check that gave up after the first
    // fruitless event would miss it.
    for (int i = 0; i < 40; ++i)
        script::backend().inject(typed);
    display::Event key;
    key.type = display::EventType::KeyDown;
    key.virtualKey = VK_ESCAPE;
    script::backend().inject(key);
    EXPECT_TRUE(GetInputState());
    MSG m;
    // The key is still there to be taken, so GetInputState only looked. Once it is removed, the
    // next call finds nothing.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, WPARAM(VK_ESCAPE));
    EXPECT_FALSE(GetInputState());
}

TEST_F(CoreQueue, GetMessageBlocksUntilTheScriptGivesInput) {
    // Taken before the script is set up. The wait and the key are only steps at this point; they
    // play while GetMessage blocks, which is why at least 250 ms have passed when it returns.
    const std::uint32_t before = GetTickCount();
    script::wait(250);
    script::key('A');
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, 'A');
    EXPECT_EQ(m.hwnd, top) << "keys go to the active window while nothing has the focus";
    EXPECT_GE(GetTickCount() - before, 250u);
    EXPECT_EQ(GetMessageTime(), m.time);
    // The character follows although the test calls no TranslateMessage, and it is the lower case
    // 'a' for the key 'A', as no Shift is held.
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_CHAR) << "the typed text of the key";
    EXPECT_EQ(m.wParam, 'a');
}

TEST_F(CoreQueue, SendRunsAtOncePostWaitsForTheLoop) {
    coretest::clearLog();
    SendMessage(top, kPing, 1, 2);
    EXPECT_EQ(logOf(kPing).size(), 1u);
    EXPECT_TRUE(PostMessage(top, kPing, 3, 4));
    EXPECT_EQ(logOf(kPing).size(), 1u) << "posting does not call the procedure";
    EXPECT_FALSE(PostMessage(0x7777, kPing, 0, 0)) << "a bad window";
    MSG m;
    // PM_NOREMOVE leaves the message in place, so the next call gets the same one, with wParam 3.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, kPing);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3);
    // Only now does the window procedure run, which gives the second log entry. Index 0 is the
    // message sent directly, index 1 the posted one with lParam 4.
    DispatchMessage(&m);
    ASSERT_EQ(logOf(kPing).size(), 2u);
    EXPECT_EQ(logOf(kPing)[1].lParam, 4);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(CoreQueue, PaintComesOnlyWhenNothingElseIsQueued) {
    // The paint is asked for first and still comes last: the posted message, then WM_QUIT, then
    // WM_PAINT. The order of retrieval follows the kind of message here, not the order of the
    // calls.
    InvalidateRect(top, nullptr, TRUE);
    PostMessage(top, kPing, 0, 0);
    PostQuitMessage(5);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, kPing);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(m.hwnd, top);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT) << "WM_PAINT stays until the window is valid";
    // Taking WM_PAINT with PM_REMOVE does not settle it; a loop that never dispatched it would be
    // handed it again and again.
    DispatchMessage(&m); // DefWindowProc validates
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(CoreQueue, GetMessageReturnsFalseForQuit) {
    PostQuitMessage(9);
    MSG m;
    // The return value is false, yet the structure is filled in: wParam carries the exit code
    // given to PostQuitMessage.
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 9);
}

TEST_F(CoreQueue, WindowAndRangeFiltersLeaveOtherMessagesQueued) {
    const HWND other = coretest::makeTop("Other");
    PostMessage(top, kPing, 1, 0);
    PostMessage(other, kPing, 2, 0);
    PostMessage(top, WM_USER + 1, 3, 0);
    MSG m;
    // Both range limits 0 mean no range filter, so only the window counts, and the earlier message
    // for `top` is passed over.
    ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2);
    // Equal limits pick out a single message number. The first message posted is thus the last one
    // taken, with wParam 1.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1);
}

TEST_F(CoreQueue, ParentsPaintBeforeChildrenAndTheBottomSiblingFirst) {
    const HWND list = coretest::makeChild(top, 1, 10, 10, 50, 50);
    const HWND group = coretest::makeChild(top, 2, 0, 0, 100, 100); // made last: below the list
    // Clears the paints owed from making the children, so that the order recorded below comes from
    // the one InvalidateRect on the parent.
    user::flushPaints();
    InvalidateRect(top, nullptr, TRUE);
    std::vector<HWND> order;
    MSG m;
    // The loop ends because dispatching validates each window. The list lies inside the group's
    // rectangle, so painting the group after it would cover it.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        if (m.message == WM_PAINT) order.push_back(m.hwnd);
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<HWND>{top, group, list}));
}

TEST_F(CoreQueue, MessagesForADestroyedWindowAreHarmless) {
    const HWND child = coretest::makeChild(top, 1, 0, 0, 10, 10);
    PostMessage(child, kPing, 0, 0);
    DestroyWindow(child);
    MSG m;
    // Destroying the window does not take its message out of the queue; it is still delivered
    // here, and dispatching it to the dead handle just yields 0.
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessage(&m), 0);
    EXPECT_EQ(SendMessage(child, kPing, 0, 0), 0);
}

TEST_F(CoreQueue, WaitForMessageGivesUpAfterItsTimeLimit) {
    display::Event e;
    e.type = display::EventType::KeyDown;
    e.virtualKey = 'B';
    // The key is due at 500 ms. The first two waits use up 0 and 200 ms, so the third needs only
    // 300 of its 1000 and returns at 500, not at 1200.
    script::backend().inject(e, 500);
    const std::uint32_t start = GetTickCount();
    MSG m;
    EXPECT_FALSE(user::waitForMessage(&m, 0)) << "0 only looks";
    EXPECT_FALSE(user::waitForMessage(&m, 200));
    EXPECT_EQ(GetTickCount() - start, 200u);
    ASSERT_TRUE(user::waitForMessage(&m, 1000)) << "the key comes within the limit";
    EXPECT_EQ(m.message, WM_KEYDOWN);
    EXPECT_EQ(m.wParam, 'B');
    EXPECT_EQ(GetTickCount() - start, 500u) << "it returns when the key comes";
    EXPECT_EQ(GetMessageTime(), m.time);
    // With a limit of 0 the clock cannot move, so this message has to be found in the queue
    // itself.
    PostMessage(top, kPing, 7, 0);
    ASSERT_TRUE(user::waitForMessage(&m, 0)) << "a posted message needs no wait";
    EXPECT_EQ(m.message, kPing);
    EXPECT_EQ(m.wParam, 7);
    EXPECT_FALSE(script::backend().failed());
}

TEST_F(CoreQueue, WaitForMessageKeepsTheCaretBlinkingAndPaints) {
    const HWND field = coretest::makeChild(top, 1, 20, 20, 100, 30);
    user::flushPaints();
    SetCaretBlinkTime(100);
    ASSERT_TRUE(CreateCaret(field, 0, 2, 12));
    SetCaretPos(5, 4);
    ShowCaret(field);
    // The presented colour at the caret's place (the field lies at 20, 20).
    const auto shown = [&] {
        // Looked up anew on each call, so every check reads the frame as last presented. The caret
        // at 5, 4 in the field is pixel 25, 24 of the surface.
        const auto& s = script::backend().surfaces().at(user::surfaceOf(top));
        return s.pixels[std::size_t(20 + 4) * std::size_t(s.width) + std::size_t(20 + 5)];
    };
    // Something far ahead for the waits to wait for; no window gets it.
    display::Event later;
    later.type = display::EventType::MouseMove;
    // At 5000 ms it lies beyond all the waits of this test, which together take 260 ms, so it
    // never cuts one short.
    script::backend().inject(later, 5000);
    MSG m;
    EXPECT_FALSE(user::waitForMessage(&m, 10));
    EXPECT_EQ(shown(), 0x000000u) << "the caret is on";
    // The waits end at 10, 160 and 260 ms. With a blink time of 100 the caret goes off at 100 and
    // on again at 200, so each check falls between two changes.
    EXPECT_FALSE(user::waitForMessage(&m, 150));
    EXPECT_EQ(shown(), 0xFFFFFFu) << "and off after its blink time, with no message";
    EXPECT_FALSE(user::waitForMessage(&m, 100));
    EXPECT_EQ(shown(), 0x000000u) << "and on again";
    InvalidateRect(field, nullptr, TRUE);
    ASSERT_TRUE(user::waitForMessage(&m, 0));
    EXPECT_EQ(m.message, WM_PAINT) << "an invalid window is painted from the wait";
    EXPECT_EQ(m.hwnd, field);
    EXPECT_FALSE(script::backend().failed());
}

} // namespace
