// DefWindowProc: the old default answers, among them the system command path
// (close box, Alt+F4, Close in the system menu -> WM_SYSCOMMAND SC_CLOSE ->
// WM_CLOSE -> DestroyWindow).
#include "platform/gdi/gdi.h"
#include "platform/text/codepage.h"
#include "platform/user/controls/controls.h"
#include "platform/user/focus_state.h"
#include "platform/user/nonclient.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_geometry.h"

#include <cstring>

namespace user {

namespace {

// Supplies the default answer for messages a window procedure does not handle. DefWindowProc is a
// switch that answers simple messages in place and passes the longer ones to the helpers above it,
// which look the window up by handle and give a neutral result when it is gone. Some defaults send
// further messages: cursor, mouse activation and wheel messages go to the parent, and a system
// close command becomes WM_CLOSE, whose default destroys the window. Window text lives in the
// window record, and for a top-level window it is also passed to the display backend as UTF-8.
void setText(HWND hwnd, LPCSTR text) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    w->text = text ? text : "";
    if (w->parent == 0 && w->surfaceId)
        display::backend().setTitle(w->surfaceId, text::ansiToUtf8(w->text));
}

LRESULT getText(HWND hwnd, WPARAM size, LPARAM buffer) {
    Window* w = findWindow(hwnd);
    auto* out = reinterpret_cast<char*>(buffer);
    if (!w || !out || size == 0) return 0;
    // One byte is kept for the terminator: size 5 with the text "Hello" copies 4 characters,
    // writes "Hell" plus the zero and returns 4. A size of 0 has returned above, so the
    // subtraction cannot wrap.
    const std::size_t n = std::min<std::size_t>(size - 1u, w->text.size());
    std::memcpy(out, w->text.data(), n);
    out[n] = '\0';
    return LRESULT(n);
}

// Returns 0 when there is no background brush or it has no colour. BeginPaint turns that 0 into
// fErase = TRUE, which tells the program that the background is still its own job.
LRESULT eraseBackground(HWND hwnd, HDC hdc) {
    Window* w = findWindow(hwnd);
    if (!w || !w->cls || w->cls->wc.hbrBackground == 0) return 0;
    const HBRUSH brush = resolveBrush(w->cls->wc.hbrBackground);
    COLORREF c;
    if (!gdi::brushColour(brush, &c)) return 0;
    UnrealizeObject(brush);
    const HGDIOBJ old = SelectObject(hdc, brush);
    // Fills the full client size from (0, 0); the clip of the DC limits this to the update area
    // when BeginPaint asks for the erase.
    PatBlt(hdc, 0, 0, rectWidth(w->client), rectHeight(w->client), PATCOPY);
    if (old) SelectObject(hdc, old);
    return 1;
}

// Sets the text and background colours on the control's DC and returns the brush for its
// background, as WM_CTLCOLOR expects.
LRESULT controlColour(HDC hdc, WORD type) {
    if (type == CTLCOLOR_SCROLLBAR) {
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        return sysColourBrush(COLOR_SCROLLBAR);
    }
    // 3.1 gave every other control the window colours.
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    return sysColourBrush(COLOR_WINDOW);
}

LRESULT setCursorDefault(HWND hwnd, WPARAM under, LPARAM lParam) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    // The parent is asked first and can settle the cursor by returning nonzero. Through nested
    // DefWindowProc calls the question climbs to the outermost parent before a child sets its own
    // cursor.
    if (w->parent != 0 && SendMessage(w->parent, WM_SETCURSOR, under, lParam)) return TRUE;
    // The parent's handler may have destroyed this window, hence the second lookup. A window that
    // is not the one under the cursor stops here, so a parent asked on behalf of a child does not
    // apply its own class cursor.
    if (!(w = findWindow(hwnd)) || under != hwnd) return FALSE;
    const auto hit = LRESULT(std::int16_t(LOWORD(lParam)));
    if (hit == HTCLIENT) {
        if (!w->cls || w->cls->wc.hCursor == 0) return FALSE; // left to the window procedure
        SetCursor(w->cls->wc.hCursor);
        return TRUE;
    }
    SetCursor(LoadCursor(0, IDC_ARROW()));
    return FALSE;
}

LRESULT sysCommand(HWND hwnd, WPARAM command) {
    // The low four bits of a system command are not part of its code, so 0xF063 is handled like
    // SC_CLOSE, 0xF060.
    switch (command & 0xFFF0) {
    case SC_CLOSE: {
        Window* w = findWindow(hwnd);
        if (w && w->cls && (w->cls->wc.style & CS_NOCLOSE)) return 0;
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    default: return 0;
    }
}

void nonClientPress(HWND hwnd, WPARAM hit, LPARAM lParam) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    const POINT origin = windowOriginOnScreen(w);
    // The 16-bit halves are sign-extended, because screen coordinates can be negative: 0xFFFF
    // means -1, not 65535. Subtracting the origin gives a point relative to the window's top left
    // corner.
    const POINT p{std::int16_t(LOWORD(lParam)) - origin.x, std::int16_t(HIWORD(lParam)) - origin.y};
    if (hit == HTVSCROLL) trackWindowScrollBar(hwnd, SB_VERT, p);
    if (hit == HTHSCROLL) trackWindowScrollBar(hwnd, SB_HORZ, p);
}

} // namespace

} // namespace user

using user::findWindow;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        // The name may be a resource number packed in a pointer; reading that as a string would
        // access an invalid address.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) user::setText(hwnd, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        user::Window* w = findWindow(hwnd);
        // On entry the rectangle is the window's, on return its client area. CreateWindowEx stores
        // the result as the client rectangle.
        if (r && w) *r = user::clientFromWindowRect(*r, w->style, w->exStyle, w->parent != 0);
        return 0;
    }
    case WM_NCHITTEST: {
        user::Window* w = findWindow(hwnd);
        if (!w) return HTNOWHERE;
        return user::hitTestNonClient(
            w, POINT{std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))});
    }
    case WM_NCPAINT: user::paintNonClient(hwnd); return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: user::nonClientPress(hwnd, wParam, lParam); return 0;
    case WM_SETCURSOR: return user::setCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE: {
        user::Window* w = findWindow(hwnd);
        if (w && w->parent != 0) {
            // A nonzero answer from the parent wins; zero counts as no decision and falls back to
            // MA_ACTIVATE.
            const LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    }
    case WM_MOUSEWHEEL: {
        user::Window* w = findWindow(hwnd);
        if (w && w->parent != 0) return SendMessage(w->parent, message, wParam, lParam);
        return 0;
    }
    case WM_ACTIVATE:
        // Nothing happens on deactivation or when the high word says the window is minimised.
        // Otherwise the focus goes back to the remembered control, or to the window itself if that
        // fails.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam)) {
            if (!user::restoreLastFocus(hwnd)) SetFocus(hwnd);
        }
        return 0;
    case WM_SETTEXT: user::setText(hwnd, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return user::getText(hwnd, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        user::Window* w = findWindow(hwnd);
        return w ? LRESULT(w->text.size()) : 0;
    }
    // The empty BeginPaint and EndPaint pair still clears the update area and erases the
    // background; without it the window would stay marked for painting.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return user::eraseBackground(hwnd, HDC(wParam));
    case WM_CTLCOLOR: return user::controlColour(HDC(wParam), HIWORD(lParam));
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return user::sysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window by the system command.
        if (wParam == VK_F4 && (DWORD(lParam) & (1u << 29)))
            PostMessage(user::topLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_SETREDRAW: {
        user::Window* w = findWindow(hwnd);
        if (w) w->noRedraw = !wParam;
        return 0;
    }
    case WM_QUERYENDSESSION: return TRUE;
    case WM_VKEYTOITEM:
    // -1 tells a list box to carry out its own default action for the key.
    case WM_CHARTOITEM: return -1;
    case WM_GETDLGCODE: return 0;
    default: return 0;
    }
}
