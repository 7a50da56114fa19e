// The message queue: GetMessage blocks until input comes, PeekMessage never
// waits, WM_PAINT only when nothing else is queued, SendMessage at once,
// PostMessage queued, WM_QUIT, filters.
#include "core_recorder.h"

#include "platform/user/testing.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

constexpr UINT kPing = WM_USER + 100;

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

TEST_F(CoreQueue, GetMessageBlocksUntilTheScriptGivesInput) {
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
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, kPing);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3);
    DispatchMessage(&m);
    ASSERT_EQ(logOf(kPing).size(), 2u);
    EXPECT_EQ(logOf(kPing)[1].lParam, 4);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(CoreQueue, PaintComesOnlyWhenNothingElseIsQueued) {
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
    DispatchMessage(&m); // DefWindowProc validates
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(CoreQueue, GetMessageReturnsFalseForQuit) {
    PostQuitMessage(9);
    MSG m;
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
    ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2);
    ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1);
}

TEST_F(CoreQueue, ParentsPaintBeforeChildrenAndTheBottomSiblingFirst) {
    const HWND list = coretest::makeChild(top, 1, 10, 10, 50, 50);
    const HWND group = coretest::makeChild(top, 2, 0, 0, 100, 100); // made last: below the list
    user::flushPaints();
    InvalidateRect(top, nullptr, TRUE);
    std::vector<HWND> order;
    MSG m;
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
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(DispatchMessage(&m), 0);
    EXPECT_EQ(SendMessage(child, kPing, 0, 0), 0);
}

} // namespace
