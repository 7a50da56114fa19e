// Mouse input: clicks on buttons, double clicks for CS_DBLCLKS classes only,
// focus before the click's notification, disabled windows, transparent hit
// tests, capture, cursors and activation by a click.
#include "core_recorder.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

// Clicks, moves and presses are queued as script steps against a window and played by run, which
// adds the quit and enters the loop. Two records show the result: the list of id and code pairs
// taken from WM_COMMAND by the hook in SetUp, and the recorder's log, read through
// mouseMessagesOf. Windows are created and focus, capture or enabled state set directly, before
// the script starts, unless a change has to fall between two inputs.
class CoreMouse : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Maus", WS_OVERLAPPED | WS_CAPTION, 400, 300);
        coretest::setAnswer([this](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT*) {
            if (h == top && m == WM_COMMAND) commands.emplace_back(int(w), HIWORD(l));
            return false;
        });
        ShowWindow(top, SW_SHOW);
    }

    void run() {
        script::step([] { PostQuitMessage(0); }, "quit");
        script::run([this] { script::messageLoop(top); });
    }

    std::vector<UINT> mouseMessagesOf(HWND h) {
        std::vector<UINT> out;
        // Client and non-client mouse messages are both collected. Moves are left out, so the
        // expected lists need to name only presses, releases and double clicks.
        for (const auto& l : logOf(0, h))
            if ((l.message >= WM_MOUSEFIRST && l.message <= WM_MOUSELAST) ||
                (l.message >= WM_NCMOUSEMOVE && l.message <= WM_NCLBUTTONDBLCLK))
                if (l.message != WM_MOUSEMOVE && l.message != WM_NCMOUSEMOVE)
                    out.push_back(l.message);
        return out;
    }

    HWND top = 0;
    std::vector<std::pair<int, int>> commands;
};

TEST_F(CoreMouse, PressAndReleaseInsideAButtonClickItReleaseOutsideDoesNot) {
    const HWND b = CreateWindow("Button", "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 24,
                                top, HMENU(7), 0, nullptr);
    ASSERT_NE(b, 0);
    const auto button = script::window(b);
    script::click(button);
    script::check([this] { EXPECT_EQ(commands.size(), 1u); }, "one click");
    script::press(button, POINT{5, 5});
    // Points are relative to the button, which is 80 by 24, so (200, 100) lies well outside it.
    script::move(button, POINT{200, 100});
    script::release(button, POINT{200, 100});
    script::check([this] { EXPECT_EQ(commands.size(), 1u); }, "released outside: no click");
    script::press(button, POINT{5, 5});
    script::move(button, POINT{200, 100});
    // Coming back before the release makes it a click again, so three presses give two commands in
    // all.
    script::move(button, POINT{6, 6});
    script::release(button, POINT{6, 6});
    run();
    const std::vector<std::pair<int, int>> want = {{7, BN_CLICKED}, {7, BN_CLICKED}};
    EXPECT_EQ(commands, want);
    EXPECT_EQ(GetFocus(), b) << "a click gives a push button the focus";
}

TEST_F(CoreMouse, DoubleClicksOnlyForClassesWithDblClks) {
    const HWND plain = coretest::makeChild(top, 1, 0, 0, 100, 100, WS_VISIBLE, "CoreTest");
    const HWND dbl = coretest::makeChild(top, 2, 150, 0, 100, 100, WS_VISIBLE, "CoreTestDbl");
    script::doubleClick(script::window(plain));
    script::doubleClick(script::window(dbl));
    script::click(script::window(dbl));
    script::click(script::window(dbl)); // the harness spaces single clicks apart
    run();
    // Without CS_DBLCLKS the second press is an ordinary WM_LBUTTONDOWN.
    EXPECT_EQ(mouseMessagesOf(plain),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // In the other class WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN and does
    // not come in addition to it. The two single clicks after it stay single.
    EXPECT_EQ(mouseMessagesOf(dbl),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                 WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    const auto down = logOf(WM_LBUTTONDOWN, dbl);
    ASSERT_FALSE(down.empty());
    // A click without a point lands in the middle: (50, 50) in a child of 100 by 100, although the
    // child itself starts at x 150 in its parent.
    EXPECT_EQ(down[0].lParam, MAKELPARAM(50, 50)) << "client coordinates";
    EXPECT_EQ(down[0].wParam, MK_LBUTTON);
}

TEST_F(CoreMouse, AClickGivesTheFocusFirstSoItsNotificationComesBeforeTheClick) {
    const HWND b = coretest::makeFakeButton(top, 21, "B", DLGC_BUTTON, WS_TABSTOP, 10, 10);
    const HWND field = coretest::makeFakeButton(top, 22, "", DLGC_WANTCHARS, WS_TABSTOP, 10, 50);
    SetFocus(field);
    // Giving the field the focus makes it send its own notification, which must not count here.
    commands.clear();
    script::click(script::window(b));
    run();
    // Code 0x7777 is what the fake button sends on gaining the focus; its place before BN_CLICKED
    // shows that the focus moves on the press, ahead of the click.
    const std::vector<std::pair<int, int>> want = {{21, 0x7777}, {21, BN_CLICKED}};
    EXPECT_EQ(commands, want);
    const auto kill = logOf(WM_KILLFOCUS, field);
    ASSERT_EQ(kill.size(), 1u);
    EXPECT_EQ(kill[0].wParam, b);
}

TEST_F(CoreMouse, ADisabledWindowAndItsChildrenGetNoInput) {
    const HWND panel = coretest::makeChild(top, 1, 0, 0, 200, 200);
    const HWND inner = coretest::makeChild(panel, 2, 10, 10, 50, 50);
    const HWND lone = coretest::makeChild(top, 3, 250, 0, 50, 50);
    // The focus is put inside the panel before the panel is disabled, so the X is aimed at a
    // window whose parent takes no input.
    SetFocus(inner);
    EnableWindow(panel, FALSE);
    EnableWindow(lone, FALSE);
    coretest::clearLog();
    script::click(script::window(inner));
    script::key('X');
    script::click(script::window(lone)); // eaten: the parent does not get it either
    // As a step this falls after the earlier clicks, which have to be tried while the top-level
    // window is still enabled.
    script::step([this] { EnableWindow(top, FALSE); }, "disable the whole window");
    // The point misses both children: the panel ends at 200 in both directions and the lone child
    // at y 50.
    script::click(script::window(top), POINT{300, 250});
    run();
    EXPECT_TRUE(mouseMessagesOf(inner).empty());
    EXPECT_TRUE(mouseMessagesOf(panel).empty());
    EXPECT_TRUE(mouseMessagesOf(lone).empty());
    EXPECT_TRUE(mouseMessagesOf(top).empty());
    // No window is named, so this covers the whole log: the key reached nobody.
    EXPECT_TRUE(logOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(logOf(WM_CHAR).empty());
    EXPECT_EQ(GetFocus(), inner) << "disabling an ancestor moves nothing";
}

TEST_F(CoreMouse, ATransparentChildLetsTheClickReachTheParent) {
    const HWND label = coretest::makeChild(top, 1, 0, 0, 100, 30);
    coretest::setAnswer([label](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        // Only the label's hit test is answered; HTTRANSPARENT sends the search on to the window
        // beneath it, here the parent.
        if (h != label || m != WM_NCHITTEST) return false;
        *r = HTTRANSPARENT;
        return true;
    });
    script::click(script::window(label));
    run();
    EXPECT_TRUE(mouseMessagesOf(label).empty());
    EXPECT_EQ(mouseMessagesOf(top), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(CoreMouse, TheCaptureWindowGetsTheMouseEverywhere) {
    const HWND a = coretest::makeChild(top, 1, 0, 0, 50, 50);
    const HWND b = coretest::makeChild(top, 2, 100, 0, 50, 50);
    SetCapture(a);
    script::press(script::window(b), POINT{10, 10});
    script::release(script::window(b), POINT{10, 10});
    run();
    EXPECT_TRUE(mouseMessagesOf(b).empty());
    const auto down = logOf(WM_LBUTTONDOWN, a);
    ASSERT_EQ(down.size(), 1u);
    // The press is at (10, 10) in b, which starts at (100, 0); seen from a, which starts at (0,
    // 0), that is (110, 10), outside its own 50 by 50 area.
    EXPECT_EQ(down[0].lParam, MAKELPARAM(110, 10)) << "in the capture window's coordinates";
}

TEST_F(CoreMouse, TheClassCursorIsSetOverTheClientAreaTheArrowElsewhere) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM());
    wc.lpszClassName = "IBeamTest";
    RegisterClass(&wc);
    // WS_BORDER gives the child an edge outside its client area, which the second move needs.
    const HWND field = CreateWindow("IBeamTest", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100,
                                    30, top, HMENU(1), 0, nullptr);
    script::move(script::window(field));
    // The cursor is read between the two moves, since the second one changes it.
    script::check([] { EXPECT_EQ(script::backend().cursor(), display::CursorShape::IBeam); },
                  "I-beam");
    script::move(script::window(field), POINT{-1, -1}); // its border
    script::check([] { EXPECT_EQ(script::backend().cursor(), display::CursorShape::Arrow); },
                  "arrow");
    run();
}

TEST_F(CoreMouse, AClickActivatesAnInactiveTopLevelWindow) {
    const HWND other = coretest::makeTop("Andere", WS_OVERLAPPED | WS_CAPTION, 100, 100);
    ShowWindow(other, SW_SHOW);
    ASSERT_EQ(GetActiveWindow(), other);
    // Showing both windows has already logged activations; clearing them makes the first
    // WM_ACTIVATE below the one from the click.
    coretest::clearLog();
    script::click(script::window(top));
    run();
    EXPECT_EQ(GetActiveWindow(), top);
    ASSERT_EQ(logOf(WM_MOUSEACTIVATE, top).size(), 1u);
    const auto act = logOf(WM_ACTIVATE, top);
    ASSERT_FALSE(act.empty());
    // WA_CLICKACTIVE tells activation by the mouse from activation by a call or a key.
    EXPECT_EQ(act[0].wParam, WA_CLICKACTIVE);
    // The click that activates the window is also delivered to it as an ordinary press and
    // release.
    EXPECT_EQ(mouseMessagesOf(top), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

} // namespace
