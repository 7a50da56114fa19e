// Windows and classes: registration, creation and destruction order, z-order,
// showing, text, rectangles with the non-client area.
#include "core_recorder.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/resources.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

using coretest::logOf;

namespace {

// Drives the window layer from outside: a test builds windows through the API or the coretest
// helpers, then compares return values, the recorded messages and the scripted backend's surfaces
// with fixed expectations. The fixture calls freshPlatform before each test. Recording covers
// window creation too, so a test that cares only about later messages clears the log first.
// CoreFrames runs one geometry check over a table of styles, and the rectangle helpers at the end
// work on plain structs without the fixture.
LRESULT plainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

class CoreWindows : public ::testing::Test {
  protected:
    void SetUp() override { coretest::freshPlatform(); }
};

TEST_F(CoreWindows, ClassesRegisterOnceFoundWithoutCaseAndUnregisterWhenUnused) {
    WNDCLASS wc;
    wc.lpfnWndProc = plainProc;
    // Six extra bytes hold the words at offsets 0, 2 and 4. The word at 4 is therefore the last
    // one that fits, and the long read at 8 lies wholly outside.
    wc.cbWndExtra = 6;
    // Registered for instance 7; the lookup from instance 8 below must miss it.
    wc.hInstance = 7;
    wc.lpszClassName = "MyClass";
    const ATOM atom = RegisterClass(&wc);
    EXPECT_NE(atom, 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a second registration of the same name fails";
    WNDCLASS info;
    EXPECT_TRUE(GetClassInfo(7, "MYCLASS", &info));
    EXPECT_EQ(info.cbWndExtra, 6);
    EXPECT_FALSE(GetClassInfo(8, "myclass", &info)) << "a local class belongs to its instance";

    const HWND w = CreateWindow("myCLASS", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 7, nullptr);
    ASSERT_NE(w, 0);
    EXPECT_EQ(GetWindowWord(w, 4), 0);
    SetWindowWord(w, 4, 0xBEEF);
    EXPECT_EQ(GetWindowWord(w, 4), 0xBEEF);
    EXPECT_EQ(GetWindowLong(w, 8), 0) << "beyond the extra bytes";
    EXPECT_FALSE(UnregisterClass("MyClass", 7)) << "windows of the class still exist";
    // With its last window gone the class can be unregistered, and from then on its name no longer
    // resolves, so creation returns 0.
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("myclass", 7));
    EXPECT_FALSE(GetClassInfo(7, "MyClass", &info));
    EXPECT_EQ(CreateWindow("MyClass", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 7, nullptr), 0);
}

TEST_F(CoreWindows, ClassWordsCarryBackgroundCursorAndIcon) {
    const HWND top = coretest::makeTop();
    // A system colour stands in for a brush as its number plus one, which keeps colour number 0
    // apart from "no brush".
    EXPECT_EQ(GetClassWord(top, GCW_HBRBACKGROUND), COLOR_WINDOW + 1);
    EXPECT_EQ(GetClassWord(top, GCW_HCURSOR), LoadCursor(0, IDC_ARROW()));
    SetClassWord(top, GCW_HBRBACKGROUND, COLOR_BTNFACE + 1);
    EXPECT_EQ(GetClassWord(top, GCW_HBRBACKGROUND), COLOR_BTNFACE + 1);
    char name[32];
    // The result is the length without the NUL: "CoreTest" has 8 letters.
    EXPECT_EQ(GetClassName(top, name, sizeof name), 8);
    EXPECT_STREQ(name, "CoreTest");
}

TEST_F(CoreWindows, CreationSendsNcCreateCalcSizeCreateAndDestructionGoesDownThenUp) {
    const HWND top = coretest::makeTop();
    const HWND a = coretest::makeChild(top, 1, 0, 0, 10, 10);
    const HWND b = coretest::makeChild(top, 2, 20, 0, 10, 10);
    // a1 is created last but sits below a, so the destruction order expected further down can only
    // come from walking the tree, not from creation order.
    const HWND a1 = coretest::makeChild(a, 3, 0, 0, 5, 5);
    std::vector<UINT> created;
    // Message 0 selects everything logged for b, in the order it arrived.
    for (const auto& l : logOf(0, b))
        created.push_back(l.message);
    // Stops the test before a shorter list would be indexed.
    ASSERT_GE(created.size(), 3u);
    EXPECT_EQ(created[0], WM_NCCREATE);
    EXPECT_EQ(created[1], WM_NCCALCSIZE);
    EXPECT_EQ(created[2], WM_CREATE);
    EXPECT_EQ(GetDlgCtrlID(b), 2) << "a child's id comes from the menu argument";

    coretest::clearLog();
    EXPECT_TRUE(DestroyWindow(top));
    // Handle and message are kept as pairs, because the order between windows matters as much as
    // the order within one.
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& l : coretest::log())
        if (l.message == WM_DESTROY || l.message == WM_NCDESTROY)
            order.emplace_back(l.hwnd, l.message);
    // WM_DESTROY reaches a parent before its children, and a's whole subtree before b.
    // WM_NCDESTROY runs the other way up: a1 before a, and top last, once no child is left.
    const std::vector<std::pair<HWND, UINT>> want = {
        {top, WM_DESTROY},  {a, WM_DESTROY},   {a1, WM_DESTROY},  {b, WM_DESTROY},
        {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, want);
    for (HWND h : {top, a, b, a1})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(IsWindow(0));
    EXPECT_FALSE(DestroyWindow(top)) << "a stale handle";
}

TEST_F(CoreWindows, CreateAnsweredMinusOneFailsAndFreesTheWindow) {
    // Creation returns 0 here, so the handle has to be caught while WM_CREATE is being handled.
    HWND refused = 0;
    coretest::setAnswer([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != WM_CREATE) return false;
        refused = h;
        *r = -1;
        // True means that *r is the answer; the false above leaves the other messages, WM_NCCREATE
        // among them, to their usual handling.
        return true;
    });
    EXPECT_EQ(coretest::makeTop(), 0);
    EXPECT_NE(refused, 0);
    EXPECT_FALSE(IsWindow(refused));
    // A refused window still gets its final message, exactly once, so whatever a procedure frees
    // on WM_NCDESTROY is freed here too.
    EXPECT_EQ(logOf(WM_NCDESTROY, refused).size(), 1u);
}

TEST_F(CoreWindows, HandlesAreSixteenBitAboveWindowNumbersAndNotReusedAtOnce) {
    const HWND first = coretest::makeTop();
    // Destroyed before the second window is made, so its handle would be free to hand out again. A
    // stale handle must not come to name the new window.
    DestroyWindow(first);
    const HWND second = coretest::makeTop();
    EXPECT_GT(first, 31);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
}

TEST_F(CoreWindows, SiblingsStackInCreationOrderFirstOnTop) {
    const HWND top = coretest::makeTop();
    // All three children cover the same 50 x 50 area, so only the stacking order can decide the
    // hit at (5, 5).
    const HWND a = coretest::makeChild(top, 1, 0, 0, 50, 50);
    const HWND b = coretest::makeChild(top, 2, 0, 0, 50, 50);
    const HWND c = coretest::makeChild(top, 3, 0, 0, 50, 50);
    // GW_CHILD gives the topmost child, and GW_HWNDNEXT steps downwards from there until it
    // returns 0.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), a) << "the first created is on top";
    EXPECT_EQ(GetParent(b), top);
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_FALSE(IsChild(b, top));
    EXPECT_EQ(GetDlgItem(top, 3), c);
    EXPECT_EQ(GetDlgItem(top, 4), 0);
}

TEST_F(CoreWindows, ShowAndHideSendShowWindowAndFollowTheParent) {
    const HWND top = coretest::makeTop();
    const HWND child = coretest::makeChild(top, 1, 0, 0, 10, 10);
    EXPECT_FALSE(IsWindowVisible(top)) << "made hidden without WS_VISIBLE";
    EXPECT_FALSE(IsWindowVisible(child)) << "a shown child of a hidden parent is not visible";
    // ShowWindow returns whether the window was visible before, not whether the call worked: false
    // for the hidden top here, true when the shown child is hidden below.
    EXPECT_FALSE(ShowWindow(top, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(GetActiveWindow(), top) << "showing a top-level window activates it";
    // The backend's surface has its own visible flag, which must follow the window both ways;
    // hiding top at the end checks the other direction.
    EXPECT_TRUE(script::backend().surfaces().at(user::surfaceOf(top)).visible);
    ASSERT_EQ(logOf(WM_SHOWWINDOW, top).size(), 1u);
    EXPECT_EQ(logOf(WM_SHOWWINDOW, top)[0].wParam, TRUE);
    EXPECT_TRUE(ShowWindow(child, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(child));
    // back() reads the newest entry, so an earlier WM_SHOWWINDOW to the child would not disturb
    // the check.
    EXPECT_EQ(logOf(WM_SHOWWINDOW, child).back().wParam, FALSE);
    ShowWindow(top, SW_HIDE);
    EXPECT_FALSE(script::backend().surfaces().at(user::surfaceOf(top)).visible);
}

TEST_F(CoreWindows, ShowingWithoutActivationLeavesTheActiveWindow) {
    const HWND a = coretest::makeTop("A");
    ShowWindow(a, SW_SHOW);
    const HWND b = coretest::makeTop("B");
    ShowWindow(b, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), a);
    // b is already visible, yet SW_SHOW must still move the activation to it.
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(CoreWindows, WindowTextThroughMessagesAndTitleToTheBackendAsUtf8) {
    // Window text stays one byte per character: \xDF is a sharp s in the Windows code page. Only
    // the title handed to the backend is converted, there to the two bytes C3 9F.
    const HWND top = coretest::makeTop("Gro\xDF");
    EXPECT_EQ(script::textOf(top), "Gro\xDF");
    EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(top)).title, "Gro\xC3\x9F");
    SetWindowText(top, "\xC4nderung");
    // Counts the bytes of the window's own text, 8, although the converted title takes 9.
    EXPECT_EQ(GetWindowTextLength(top), 8);
    EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(top)).title, "\xC3\x84nderung");
    char small[4];
    EXPECT_EQ(GetWindowText(top, small, sizeof small), 3) << "cut to the buffer, NUL included";
    EXPECT_STREQ(small, "\xC4nd");
    // Null text is accepted and empties the window text.
    SetWindowText(top, nullptr);
    EXPECT_EQ(GetWindowTextLength(top), 0);
}

TEST_F(CoreWindows, WindowLongsAndWords) {
    const HWND top = coretest::makeTop();
    const HWND child = coretest::makeChild(top, 42, 0, 0, 10, 10, WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_TABSTOP);
    // GetDlgItem searches by the same id that GWW_ID writes, so the child must be found under 43
    // at once.
    SetWindowWord(child, GWW_ID, 43);
    EXPECT_EQ(GetDlgItem(top, 43), child);
    const LONG proc = GetWindowLong(child, GWL_WNDPROC);
    EXPECT_NE(proc, 0);
    // SetWindowLong returns the previous value. Writing the same procedure back shows that without
    // changing how the child behaves.
    EXPECT_EQ(SetWindowLong(child, GWL_WNDPROC, proc), proc);
    EXPECT_EQ(GetWindowLong(0x7777, GWL_STYLE), 0) << "a bad handle";
}

// One row of the frame table. For example, {1, 21, 99, 79} means a border pixel on each side and
// 20 caption rows on top, which leaves a client area of 98 x 58.
struct FrameCase {
    DWORD style;
    DWORD exStyle;
    bool child;
    RECT client; // expected client rect inside a 100 x 80 window, window coordinates
};

class CoreFrames : public CoreWindows, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CoreFrames, ClientRectangleInsideTheWindowRectangle) {
    const FrameCase& c = GetParam();
    HWND parent = 0;
    // Child rows get a shown parent first; the other rows are created with parent 0.
    if (c.child) {
        parent = coretest::makeTop();
        ShowWindow(parent, SW_SHOW);
    }
    const HWND w = CreateWindowEx(c.exStyle, "CoreTest", "", c.style | (c.child ? WS_CHILD : 0), 20,
                                  30, 100, 80, parent, HMENU(1), 0, nullptr);
    ASSERT_NE(w, 0);
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    EXPECT_EQ(wr.right - wr.left, 100);
    EXPECT_EQ(wr.bottom - wr.top, 80);
    POINT origin;
    ClientToScreen(w, &origin);
    // Subtracting the window's own corner makes the result independent of the position 20, 30 and
    // of where the parent lies.
    EXPECT_EQ(origin.x - wr.left, c.client.left);
    EXPECT_EQ(origin.y - wr.top, c.client.top);
    // A client rectangle starts at (0, 0), so its right and bottom are the client size: {1, 1, 83,
    // 79} must give 82 and 78.
    EXPECT_EQ(cr.right, c.client.right - c.client.left);
    EXPECT_EQ(cr.bottom, c.client.bottom - c.client.top);
}

// A plain border takes 1 pixel per side and a dialog frame 4. A scroll bar's 17 pixels take in the
// border beside it: the right edge is 100 - 17 = 83 with WS_BORDER and without, and the bottom is
// 80 - 17 = 63 in both cases.
INSTANTIATE_TEST_SUITE_P(
    Styles, CoreFrames,
    ::testing::Values(FrameCase{WS_POPUP, 0, false, {0, 0, 100, 80}},
                      FrameCase{WS_POPUP | WS_BORDER, 0, false, {1, 1, 99, 79}},
                      FrameCase{WS_OVERLAPPED | WS_CAPTION, 0, false, {1, 21, 99, 79}},
                      FrameCase{
                          WS_POPUP | DS_MODALFRAME, WS_EX_DLGMODALFRAME, false, {4, 4, 96, 76}},
                      FrameCase{0x008A0080, WS_EX_DLGMODALFRAME, false, {4, 24, 96, 76}},
                      FrameCase{WS_POPUP | WS_DLGFRAME, 0, false, {4, 4, 96, 76}},
                      FrameCase{WS_BORDER, 0, true, {1, 1, 99, 79}},
                      FrameCase{0, 0, true, {0, 0, 100, 80}},
                      FrameCase{WS_BORDER | WS_VSCROLL, 0, true, {1, 1, 83, 79}},
                      FrameCase{WS_BORDER | WS_HSCROLL, 0, true, {1, 1, 99, 63}},
                      FrameCase{WS_VSCROLL | WS_HSCROLL, 0, true, {0, 0, 83, 63}}));

TEST_F(CoreWindows, MoveWindowSendsMoveAndSizeAndConvertsPoints) {
    const HWND top = coretest::makeTop("T", WS_POPUP, 200, 100);
    const HWND child = coretest::makeChild(top, 1, 10, 20, 30, 40, WS_VISIBLE | WS_BORDER);
    // Drops the messages from creation, so the counts of one below belong to MoveWindow.
    coretest::clearLog();
    MoveWindow(child, 15, 25, 50, 60, TRUE);
    ASSERT_EQ(logOf(WM_SIZE, child).size(), 1u);
    // WM_SIZE carries the client size: 50 x 60 less one border pixel on each side is 48 x 58.
    EXPECT_EQ(logOf(WM_SIZE, child)[0].lParam, MAKELPARAM(48, 58));
    ASSERT_EQ(logOf(WM_MOVE, child).size(), 1u);
    // WM_MOVE carries the client origin in the parent, not the outer corner: (15, 25) plus the
    // border is (16, 26).
    EXPECT_EQ(logOf(WM_MOVE, child)[0].lParam, MAKELPARAM(16, 26));
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // The popup has no frame and stands at (10, 10) on the screen, so its offset simply adds to
    // the child's client origin.
    EXPECT_EQ(p.x, 10 + 16);
    EXPECT_EQ(p.y, 10 + 26);
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    // Needed before the hit tests, since WindowFromPoint passes over hidden windows.
    ShowWindow(top, SW_SHOW);
    // In top's coordinates the child covers x 15 to 64 and y 25 to 84. (20, 30) is inside it,
    // (100, 90) is only inside the 200 x 100 popup, and the last point is outside both.
    EXPECT_EQ(WindowFromPoint(POINT{10 + 20, 10 + 30}), child);
    EXPECT_EQ(WindowFromPoint(POINT{10 + 100, 10 + 90}), top);
    EXPECT_EQ(WindowFromPoint(POINT{600, 470}), GetDesktopWindow());
}

TEST_F(CoreWindows, DesktopAndMetricsFollowTheScreen) {
    RECT r;
    GetClientRect(GetDesktopWindow(), &r);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    // The values at 640 x 480, among them those a program needs to grow a
    // client size into the outer rectangle.
    struct Metric {
        int index;
        int value;
    } metrics[] = {{SM_CXSCREEN, 640}, {SM_CYSCREEN, 480}, {SM_CYCAPTION, 20},
                   {SM_CXBORDER, 1},   {SM_CYBORDER, 1},   {SM_CXDLGFRAME, 4},
                   {SM_CYDLGFRAME, 4}, {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17}};
    // Border 1, caption 20, dialog frame 4 and scroll bar 17 are the amounts behind the CoreFrames
    // rows, so a change to one table needs the other changed too.
    for (const Metric& m : metrics)
        EXPECT_EQ(GetSystemMetrics(m.index), m.value) << "metric " << m.index;
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    // The dialog base units are the system font's average width and cell height.
    const HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    DeleteDC(dc);
    // Width is packed in the low word and height in the high word.
    const DWORD units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 0);
    EXPECT_EQ(LOWORD(units), tm.tmAveCharWidth);
    EXPECT_EQ(HIWORD(units), tm.tmHeight);
    EXPECT_EQ(HIWORD(units), 16) << "the system font's cell";
}

TEST_F(CoreWindows, IconsByNumberOrHashNameAndTheStockStopSign) {
    // Four opaque red pixels, with alpha in the top byte.
    const std::uint32_t px[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
    const HICON icon = gdi::createIcon(2, 2, px);
    user::registerIconResource(5, 1, icon);
    EXPECT_EQ(LoadIcon(5, "#1"), icon);
    // MAKEINTRESOURCE carries the number in the pointer itself, so LoadIcon must recognise it
    // before reading the name as text.
    EXPECT_EQ(LoadIcon(5, MAKEINTRESOURCE(1)), icon);
    EXPECT_EQ(LoadIcon(6, "#1"), 0) << "another instance";
    EXPECT_EQ(LoadIcon(5, "#x"), 0);
    EXPECT_EQ(LoadIcon(5, nullptr), 0);
    EXPECT_NE(LoadIcon(0, IDI_HAND()), 0);
    EXPECT_NE(LoadCursor(0, IDC_ARROW()), LoadCursor(0, IDC_IBEAM()));
    SetCursor(LoadCursor(0, IDC_IBEAM()));
    // The stock cursor handle must reach the backend as a shape.
    EXPECT_EQ(script::backend().cursor(), display::CursorShape::IBeam);
}

TEST(CoreRects, Helpers) {
    RECT a, b, r;
    SetRect(&a, 0, 0, 10, 10);
    SetRect(&b, 5, 5, 20, 20);
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 10);
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_EQ(r.right, 20);
    EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5})) << "right and bottom are outside";
    // {0, 0, 10, 10} moved by (2, 3) is {2, 3, 12, 13}; growing it by 1 on every side gives {1, 2,
    // 13, 14}.
    OffsetRect(&a, 2, 3);
    InflateRect(&a, 1, 1);
    SetRect(&b, 1, 2, 13, 14);
    EXPECT_TRUE(EqualRect(&a, &b));
    SetRect(&b, 30, 30, 40, 40);
    // r still holds the union from above, so the emptiness check shows that a failed intersection
    // clears its output.
    EXPECT_FALSE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(IsRectEmpty(&r));
    SetRectEmpty(&a);
    EXPECT_TRUE(IsRectEmpty(&a));
    CopyRect(&a, &b);
    EXPECT_TRUE(EqualRect(&a, &b));
}

} // namespace
