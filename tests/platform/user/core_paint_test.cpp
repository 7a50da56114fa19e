// Painting: the class background by WM_ERASEBKGND, BeginPaint/PatBlt/EndPaint
// with the update rectangle, children clipped into the top-level surface,
// borders by WM_NCPAINT, own DCs, presenting, and WM_CTLCOLOR of the controls.
#include "core_recorder.h"

#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using coretest::logOf;

namespace {

// Each test starts from a fresh platform with a hidden, borderless 400 by 300 popup, so window,
// client and surface coordinates of that popup agree. A test builds child windows or sets an
// answering hook, triggers painting by showing, invalidating or updating, and then reads pixels
// back or looks at the recorded messages. Hooks capture locals of the test by reference and run
// while messages are handled, so those locals must outlive the painting they serve. One test also
// decodes a PNG snapshot and compares it with the pixels read directly.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class CorePaint : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Farben", WS_POPUP, 400, 300);
    }
    HWND top = 0;
};

TEST_F(CorePaint, TheClassBackgroundFillsByEraseBackground) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    // The brush is stored in the class, so it has to stay alive as long as a window of the class
    // can be erased.
    wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
    wc.lpszClassName = "GreenTest";
    RegisterClass(&wc);
    const HWND green = CreateWindow("GreenTest", "", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, top,
                                    HMENU(1), 0, nullptr);
    // The class word holds a system colour index plus one in place of a brush handle; the added
    // one keeps index 0 apart from "no brush". It changes the class of the window, so other
    // windows of that class would take the new background too.
    SetClassWord(top, GCW_HBRBACKGROUND, COLOR_BTNFACE + 1);
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(script::pixel(top, 5, 5), kGrey) << "COLOR_BTNFACE + 1";
    EXPECT_EQ(script::pixel(green, 10, 10), RGB(0, 128, 0)) << "a brush";
    EXPECT_FALSE(logOf(WM_ERASEBKGND, top).empty());
    DestroyWindow(green);
    // The point lies inside the area the child covered, 100 to 149 in both directions. No explicit
    // flush comes before the read.
    EXPECT_EQ(script::pixel(top, 110, 110), kGrey) << "the parent repaints where the child was";
}

TEST_F(CorePaint, BeginPaintGivesTheUpdateRectangleAndValidates) {
    const HBRUSH red = CreateSolidBrush(kRed);
    std::vector<RECT> painted;
    coretest::setAnswer([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        // Returning false hands the message on to default handling, so erasing and frame painting
        // still run while the hook draws only the client area.
        if (h != top || m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        SelectObject(hdc, red);
        // PatBlt takes a width and a height, not a right and bottom edge: the rectangle {10, 20,
        // 30, 40} becomes 20 by 20 pixels at (10, 20).
        PatBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, PATCOPY);
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
    ShowWindow(top, SW_SHOW);
    user::flushPaints();
    // Showing the window paints it in full. Dropping that record leaves just the partial update to
    // be counted below.
    painted.clear();
    SetClassWord(top, GCW_HBRBACKGROUND, COLOR_WINDOW + 1);
    const RECT part{10, 20, 30, 40};
    InvalidateRect(top, &part, FALSE);
    RECT u;
    // The update region must be read before UpdateWindow, because painting empties it.
    EXPECT_TRUE(GetUpdateRect(top, &u, FALSE));
    EXPECT_TRUE(EqualRect(&u, &part));
    // UpdateWindow sends WM_PAINT straight to the procedure, so the hook has run by the time it
    // returns and no message loop is needed.
    UpdateWindow(top);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(EqualRect(&painted[0], &part));
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE)) << "BeginPaint validated";
    EXPECT_EQ(script::pixel(top, 15, 25), kRed);
    // Presented to the backend once the queue goes idle.
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    const auto& shown = script::backend().surfaces().at(user::surfaceOf(top));
    // The backend stores pixels row by row as 0x00RRGGBB, so (15, 25) is at 25 * width + 15. A
    // COLORREF has red in the low byte instead, which is why kRed, 0x000000FF, cannot be compared
    // here directly.
    EXPECT_EQ(shown.pixels[std::size_t(25) * std::size_t(shown.width) + 15], 0x00FF0000u);
}

TEST_F(CorePaint, ChildrenDrawAtTheirOffsetClippedToTheirClientAreaWithTheirBorder) {
    // At (50, 60) with a size of 40 by 30 the window covers x 50 to 89 and y 60 to 89. The one
    // pixel border leaves x 51 to 88 and y 61 to 88 as client area, and the checks below probe
    // both sides of these edges.
    const HWND child = coretest::makeChild(top, 1, 50, 60, 40, 30, WS_VISIBLE | WS_BORDER);
    const HBRUSH red = CreateSolidBrush(kRed);
    coretest::setAnswer([&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (h != child || m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(h, &ps);
        SelectObject(hdc, red);
        // The rectangle starts left of and above the client area and ends far past it, so an error
        // in any of the four clip edges would colour the border or the parent.
        PatBlt(hdc, -100, -100, 1000, 1000, PATCOPY); // far beyond the window
        EndPaint(h, &ps);
        *r = 0;
        return true;
    });
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(script::pixel(top, 51, 61), kRed) << "the client area starts inside the border";
    EXPECT_EQ(script::pixel(top, 88, 88), kRed);
    EXPECT_EQ(script::pixel(top, 50, 60), kBlack) << "the border by WM_NCPAINT";
    EXPECT_EQ(script::pixel(top, 89, 89), kBlack);
    EXPECT_EQ(script::pixel(top, 49, 59), kWhite) << "nothing outside the window";
    EXPECT_EQ(script::pixel(top, 90, 75), kWhite);
    EXPECT_FALSE(logOf(WM_NCPAINT, child).empty());
}

TEST_F(CorePaint, AnOwnDCKeepsItsFontOthersStartFresh) {
    // This class is registered with CS_OWNDC, which gives the window one DC for its lifetime; the
    // other child uses the plain class.
    const HWND own = CreateWindow("CoreTestOwn", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                                  HMENU(1), 0, nullptr);
    const HWND plain = coretest::makeChild(top, 2, 60, 0, 50, 50);
    const HFONT font = CreateFont(-20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Courier");
    HDC dc = GetDC(own);
    // SelectObject returns what was selected before, here the default font of an untouched DC. It
    // is kept as the reference for the common DC at the end.
    const HGDIOBJ systemFont = SelectObject(dc, font);
    ReleaseDC(own, dc);
    dc = GetDC(own);
    // Selecting the same font again is a way to read the current one: the returned previous object
    // is the font only if it survived the release.
    EXPECT_EQ(SelectObject(dc, font), font) << "the own DC kept the font";
    ReleaseDC(own, dc);
    PAINTSTRUCT ps;
    InvalidateRect(own, nullptr, FALSE);
    dc = BeginPaint(own, &ps);
    EXPECT_EQ(SelectObject(dc, font), font) << "BeginPaint hands out the own DC too";
    EndPaint(own, &ps);

    dc = GetDC(plain);
    SelectObject(dc, font);
    ReleaseDC(plain, dc);
    dc = GetDC(plain);
    EXPECT_EQ(SelectObject(dc, font), systemFont) << "a common DC starts with the defaults";
    // The default font goes back in before the release, so the common DC is not returned with the
    // test's font selected.
    SelectObject(dc, systemFont);
    ReleaseDC(plain, dc);
}

TEST_F(CorePaint, ControlsAskTheParentForColoursAndShowItsBrush) {
    const HBRUSH grey = CreateSolidBrush(kGrey);
    std::vector<std::pair<HWND, WORD>> asked; // the asking control and its type
    coretest::setAnswer([&](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        if (h != top || m != WM_CTLCOLOR) return false;
        // The low word of lParam is the control and the high word its type. The entry is made
        // before the type check, so controls the hook then declines to answer are recorded as
        // well.
        asked.emplace_back(HWND(LOWORD(l)), HIWORD(l));
        if (HIWORD(l) != CTLCOLOR_BTN && HIWORD(l) != CTLCOLOR_STATIC) return false;
        // This resets the brush origin for the next time the brush is selected, the usual step
        // before handing a brush to a control.
        UnrealizeObject(grey);
        // With a transparent background, text output leaves the brush visible between the letters
        // instead of filling character cells with the background colour.
        SetBkMode(HDC(w), TRANSPARENT);
        SetTextColor(HDC(w), kBlack);
        *r = grey;
        return true;
    });
    // All four controls get id 1. The test tells them apart by window handle, so the shared id
    // does no harm here.
    auto make = [&](const char* cls, const char* text, DWORD style, int x, int y, int w, int h) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top, HMENU(1), 0,
                            nullptr);
    };
    const HWND label = make("Static", "Hallo", SS_LEFT, 10, 10, 120, 20);
    const HWND group = make("Button", "&Gruppe", BS_GROUPBOX, 10, 40, 200, 60);
    const HWND check = make("Button", "&Haken", BS_AUTOCHECKBOX, 10, 110, 150, 20);
    const HWND push = make("Button", "&OK", BS_PUSHBUTTON, 10, 140, 80, 24);
    ASSERT_TRUE(label && group && check && push);
    ShowWindow(top, SW_SHOW);
    user::flushPaints();
    for (HWND control : {label, group, check, push}) {
        const bool askedByIt = std::any_of(asked.begin(), asked.end(),
                                           [control](const auto& a) { return a.first == control; });
        EXPECT_TRUE(askedByIt) << "control " << control << " asked before painting";
    }
    for (WORD type : {CTLCOLOR_STATIC, CTLCOLOR_BTN}) {
        const bool seen = std::any_of(asked.begin(), asked.end(),
                                      [type](const auto& a) { return a.second == type; });
        EXPECT_TRUE(seen) << type;
    }

    // Where each control shows the parent's brush, in client coordinates of the window.
    struct Spot {
        const char* what;
        HWND control;
        POINT inControl;
        COLORREF colour;
    };
    // The points avoid text: the label is 120 wide and starts its short text at the left, so x 115
    // is beyond it. For the window itself x 300 is right of every control, the widest of which
    // ends at 209, so it must show the class background.
    const Spot spots[] = {
        {"beside the label's text", label, {115, 10}, kGrey},
        {"inside the group box's frame", group, {2, 2}, kGrey},
        {"beside the check box's text", check, {145, 10}, kGrey},
        {"the corner outside the push button's rounded frame", push, {0, 0}, kGrey},
        {"the window's own background", top, {300, 10}, kWhite},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(script::pixel(s.control, s.inControl.x, s.inControl.y), s.colour) << s.what;
    // The comparison adds 0 or 1 per pixel. The total is used twice: here against a low threshold,
    // and later as the exact count the snapshot must reproduce.
    int black = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 20; ++y)
            black += script::pixel(label, x, y) == kBlack;
    EXPECT_GT(black, 10) << "black text";

    // The snapshot shows the same: read it back pixel by pixel.
    char dir[] = "/tmp/qor-paint-XXXXXX";
    // mkdtemp writes the unique name over the X characters, so the path has to be a writable array
    // and not a pointer to a literal.
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string png = std::string(dir) + "/colours.png";
    ASSERT_TRUE(script::snapshot(top, png));
    // libpng's simplified reader needs a zeroed structure with the version filled in before the
    // first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, png.c_str()));
    // The output format is chosen between opening and finishing the read. PNG_IMAGE_SIZE depends
    // on it, so the buffer can be sized only afterwards: three bytes for each pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    // The pixels are already in memory, so the file can go now. It must be removed before the
    // directory, since rmdir accepts only an empty one.
    std::remove(png.c_str());
    rmdir(dir);
    RECT client;
    GetClientRect(top, &client);
    // The size checks are fatal because the lookups below index the buffer with client coordinates
    // and would run outside it if the picture were smaller.
    ASSERT_EQ(int(image.width), client.right);
    ASSERT_EQ(int(image.height), client.bottom);
    auto snapped = [&](POINT p) {
        // Rows are packed without padding, so (300, 10) in a picture 400 wide starts at byte (10 *
        // 400 + 300) * 3 = 12900.
        const png_byte* px = &rgb[(std::size_t(p.y) * image.width + std::size_t(p.x)) * 3];
        return RGB(px[0], px[1], px[2]);
    };
    for (const Spot& s : spots) {
        // Spots are relative to their control, the snapshot to the top window. Going through
        // screen coordinates turns (115, 10) in the label at (10, 10) into (125, 20).
        POINT p = s.inControl;
        ClientToScreen(s.control, &p);
        ScreenToClient(top, &p);
        EXPECT_EQ(snapped(p), s.colour) << s.what << " in the snapshot";
    }
    int blackInSnapshot = 0;
    // This is the same 60 by 20 area as in the first count, moved by the label's position of (10,
    // 10).
    for (int x = 10; x < 70; ++x)
        for (int y = 10; y < 30; ++y)
            blackInSnapshot += snapped(POINT{x, y}) == kBlack;
    EXPECT_EQ(blackInSnapshot, black) << "the label's text in the snapshot";
}

TEST_F(CorePaint, DefaultControlColoursAreTheSystemColours) {
    const HDC dc = GetDC(top);
    for (WORD type : {CTLCOLOR_EDIT, CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_STATIC, CTLCOLOR_DLG,
                      CTLCOLOR_MSGBOX}) {
        // The window stands in for the asking control as well. The call returns the brush and also
        // sets the text colour in the DC, which is checked two lines below the brush colour.
        const auto brush = HBRUSH(DefWindowProc(top, WM_CTLCOLOR, dc, MAKELPARAM(top, type)));
        COLORREF c = 0;
        ASSERT_TRUE(gdi::brushColour(brush, &c)) << type;
        EXPECT_EQ(c, GetSysColor(COLOR_WINDOW)) << type;
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT)) << type;
    }
    COLORREF c = 0;
    // The scroll bar type is kept out of the loop because its brush has the scroll bar colour and
    // not the window colour.
    const auto bar =
        HBRUSH(DefWindowProc(top, WM_CTLCOLOR, dc, MAKELPARAM(top, CTLCOLOR_SCROLLBAR)));
    ASSERT_TRUE(gdi::brushColour(bar, &c));
    EXPECT_EQ(c, GetSysColor(COLOR_SCROLLBAR));
    ReleaseDC(top, dc);
}

TEST_F(CorePaint, InvalidatingAParentRepaintsTheChildrenOverItAfterIt) {
    const HWND child = coretest::makeChild(top, 1, 10, 10, 50, 50);
    ShowWindow(top, SW_SHOW);
    user::flushPaints();
    coretest::clearLog();
    // The child begins at (10, 10), so only its corner from 10 to 19 in each direction lies under
    // the invalid area. That overlap is enough to make it repaint.
    const RECT part{0, 0, 20, 20};
    InvalidateRect(top, &part, TRUE);
    user::flushPaints();
    std::vector<HWND> paints;
    for (const auto& l : logOf(WM_PAINT))
        paints.push_back(l.hwnd);
    // The comparison fixes both the order and the number: one WM_PAINT for each window, parent
    // first, so that the child's picture ends up on top.
    EXPECT_EQ(paints, (std::vector<HWND>{top, child}));
    const auto erase = logOf(WM_ERASEBKGND, child);
    EXPECT_EQ(erase.size(), 1u);
    ShowWindow(child, SW_HIDE);
    // Hiding can cause messages of its own, so the log is emptied after it and before the
    // invalidation under test.
    coretest::clearLog();
    InvalidateRect(top, nullptr, TRUE);
    user::flushPaints();
    EXPECT_TRUE(logOf(WM_PAINT, child).empty()) << "a hidden window is not painted";
}

} // namespace
