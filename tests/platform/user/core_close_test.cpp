// The close path: the close box, Alt+F4 and Close of the system menu give
// WM_SYSCOMMAND SC_CLOSE, then WM_CLOSE, whose default destroys the window;
// a procedure that answers WM_CLOSE itself keeps its window.
#include "core_recorder.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

// Each way of closing is queued as scripted input by closeIt and plays out when script::run enters
// the loop, while the recorder logs what reaches each window. The hook given to
// coretest::setAnswer sees the messages too: returning false lets one go on to the default,
// returning true ends it with the result in *r. The loop ends on WM_QUIT, so each hook must post
// the quit at the last message its test waits for.
enum class CloseBy { CloseBox, AltF4, SystemMenu };

class CoreClose : public ::testing::TestWithParam<CloseBy> {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Schliessen");
        field = coretest::makeChild(top, 1, 0, 0, 50, 20);
        ShowWindow(top, SW_SHOW);
        SetFocus(field);
    }

    void closeIt() {
        switch (GetParam()) {
        case CloseBy::CloseBox: script::closeBox(script::window(top)); break;
        case CloseBy::AltF4: script::key(VK_F4, script::Alt); break;
        case CloseBy::SystemMenu:
            // The post is wrapped in a step so that it happens inside the running loop, like the
            // other two ways.
            script::step([this] { PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0); }, "system menu");
            break;
        }
    }

    // A plain loop: DefWindowProc is the default procedure.
    static void loop() {
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }

    HWND top = 0, field = 0;
};

TEST_P(CoreClose, SysCommandCloseThenCloseThenDestroy) {
    coretest::setAnswer([this](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        // Quitting waits for WM_DESTROY, and false lets WM_CLOSE go on to the default, which
        // destroys the window.
        if (h == top && m == WM_DESTROY) PostQuitMessage(0);
        return false;
    });
    closeIt();
    script::run(loop);
    std::vector<UINT> order;
    for (const auto& l : coretest::log())
        if (l.hwnd == top &&
            (l.message == WM_SYSCOMMAND || l.message == WM_CLOSE || l.message == WM_DESTROY))
            order.push_back(l.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    // The low four bits of wParam belong to the system in WM_SYSCOMMAND, so they are masked off
    // before the comparison.
    EXPECT_EQ(logOf(WM_SYSCOMMAND, top)[0].wParam & 0xFFF0, SC_CLOSE);
    EXPECT_FALSE(IsWindow(top));
}

TEST_P(CoreClose, AProcedureThatAnswersCloseKeepsItsWindow) {
    coretest::setAnswer([this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (h != top || m != WM_CLOSE) return false;
        // The quit is posted here because a window that is kept gets no WM_DESTROY to end the
        // loop.
        PostQuitMessage(0);
        *r = 0;
        return true;
    });
    closeIt();
    script::run(loop);
    EXPECT_EQ(logOf(WM_CLOSE, top).size(), 1u);
    EXPECT_TRUE(IsWindow(top));
    EXPECT_TRUE(IsWindowVisible(top));
}

INSTANTIATE_TEST_SUITE_P(Ways, CoreClose,
                         ::testing::Values(CloseBy::CloseBox, CloseBy::AltF4, CloseBy::SystemMenu));

TEST(CoreCloseDialog, DefDlgProcDoesNotDestroyOnClose) {
    coretest::freshPlatform();
    const HWND top = coretest::makeTop("Dialog");
    // Both procedures are called directly on the same window, so no loop is needed; the window
    // must outlive the first call for the second to prove anything.
    DefDlgProc(top, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(top));
    DefWindowProc(top, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(top));
}

} // namespace
