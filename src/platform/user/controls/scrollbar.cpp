/*
 * Turns the messages of one scroll bar control into stored state, drawing and reports to the
 * parent. Range and position change only through the SBM_ messages; a mouse press or a key just
 * sends a scroll code, and the parent answers by setting a position. Geometry is rebuilt from the
 * client rectangle and the stored state for each paint and tracking query, so a position set
 * halfway through a press counts from the next query on. The pressed look travels from the
 * tracking loop to the painting through feedback_.
 */
#include "platform/user/controls/scrollbar.h"

#include "platform/user/controls/control_class.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/mouse_point.h"
#include "platform/user/controls/scroll_tracking.h"
#include "platform/user/user.h"
#include "platform/user/window_scroll.h"

#include <algorithm>
#include <cstdint>

namespace user {

LRESULT ScrollBarControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(reinterpret_cast<const void*>(lParam));
    case WM_PAINT: onPaint(); return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onLButtonDown(mousePoint(lParam)); return 0;
    case WM_KEYDOWN: onKeyDown(wParam); return 0;
    case WM_KEYUP: onKeyUp(wParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    // The position is read as a signed 16-bit value, so 0xFFFF means -1 and ranges below zero
    // work.
    case SBM_SETPOS: return onSetPos(static_cast<std::int16_t>(wParam), lParam != 0);
    case SBM_GETPOS: return state_.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return onSetRange(static_cast<std::int16_t>(wParam), static_cast<int>(lParam),
                          message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE: return onGetRange(lParam);
    default: break;
    }
    return DefWindowProc(hwnd_, message, wParam, lParam);
}

LRESULT ScrollBarControl::onCreate(const void* createStruct) {
    const auto* cs = static_cast<const CREATESTRUCT*>(createStruct);
    const DWORD style = cs ? static_cast<DWORD>(cs->style) : 0;
    // The direction is fixed here; later changes of the style bits do not turn the bar.
    vertical_ = (style & SBS_VERT) != 0;
    return 0;
}

ScrollGeometry ScrollBarControl::geometry() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    ScrollBarState s = state_;
    // The enabled flag is asked of the window each time and set only in the copy; state_.enabled
    // is not kept up to date.
    s.enabled = IsWindowEnabled(hwnd_) != FALSE;
    return ScrollGeometry(client, vertical_, s);
}

void ScrollBarControl::paintInto(HDC hdc) {
    // The parent may choose the page areas' brush; 0 leaves COLOR_SCROLLBAR.
    drawScrollBar(hdc, geometry(), feedback_, parentColours(hwnd_, hdc, CTLCOLOR_SCROLLBAR));
}

void ScrollBarControl::onPaint() {
    const ControlPaint paint(hwnd_);
    if (paint.dc()) paintInto(paint.dc());
}

// Draws at once instead of invalidating, so a pressed arrow or a dragged thumb shows without
// waiting for a WM_PAINT.
void ScrollBarControl::redrawNow() {
    if (!IsWindow(hwnd_) || !IsWindowVisible(hwnd_)) return;
    const HDC hdc = GetDC(hwnd_);
    if (!hdc) return;
    paintInto(hdc);
    ReleaseDC(hwnd_, hdc);
}

void ScrollBarControl::notifyParent(WORD code, int pos) const {
    const HWND parent = GetParent(hwnd_);
    if (!parent) return;
    // Only the low 16 bits of the position fit beside the handle: -1 arrives as 0xFFFF.
    SendMessage(parent, vertical_ ? WM_VSCROLL : WM_HSCROLL, code,
                MAKELPARAM(static_cast<WORD>(pos), hwnd_));
}

void ScrollBarControl::onLButtonDown(POINT p) {
    if (!IsWindowEnabled(hwnd_)) return;
    // A scroll bar takes the focus only when it is a tab stop, as the old one did.
    if (GetWindowLong(hwnd_, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd_);
    ScrollTrackTarget target;
    target.capture = hwnd_;
    target.geometry = [this] { return geometry(); };
    // The bar fills the client area, so both coordinate systems are the same.
    target.clientToBar = [](POINT client) { return client; };
    target.notify = [this](WORD code, int pos) { notifyParent(code, pos); };
    target.redraw = [this](const ScrollFeedback& f) {
        // Stored before drawing because paintInto reads it, as does a WM_PAINT dispatched while
        // the button is held.
        feedback_ = f;
        redrawNow();
    };
    trackScrollBar(target, p);
    feedback_ = ScrollFeedback{};
}

// Both arrow pairs work whatever the bar's direction. Holding a key repeats the code with each
// WM_KEYDOWN, and onKeyUp closes the series with SB_ENDSCROLL.
void ScrollBarControl::onKeyDown(WORD key) {
    if (!IsWindowEnabled(hwnd_)) return;
    switch (key) {
    case VK_UP:
    case VK_LEFT: notifyParent(SB_LINEUP, 0); break;
    case VK_DOWN:
    case VK_RIGHT: notifyParent(SB_LINEDOWN, 0); break;
    case VK_PRIOR: notifyParent(SB_PAGEUP, 0); break;
    case VK_NEXT: notifyParent(SB_PAGEDOWN, 0); break;
    case VK_HOME: notifyParent(SB_TOP, 0); break;
    case VK_END: notifyParent(SB_BOTTOM, 0); break;
    default: break;
    }
}

void ScrollBarControl::onKeyUp(WORD key) {
    switch (key) {
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        if (IsWindowEnabled(hwnd_)) notifyParent(SB_ENDSCROLL, 0);
        break;
    default: break;
    }
}

// Returns the position held before. With range 0 to 100 and position 40, setting 250 stores 100
// and returns 40; setting 250 again returns 100 and repaints nothing.
LRESULT ScrollBarControl::onSetPos(int pos, bool redraw) {
    const int previous = state_.pos;
    state_.pos = std::clamp(pos, state_.minPos, state_.maxPos);
    if (redraw && state_.pos != previous) InvalidateRect(hwnd_, nullptr, FALSE);
    return previous;
}

// The range is stored first, then the position is pulled into it: at position 80, a new range of 0
// to 50 leaves 50 and returns 80. A reversed range such as 10 to 5 becomes 10 to 10, which keeps
// the bounds valid for std::clamp here and in onSetPos. The parent is not told of the change.
LRESULT ScrollBarControl::onSetRange(int minPos, int maxPos, bool redraw) {
    const int previous = state_.pos;
    state_.minPos = minPos;
    state_.maxPos = std::max(minPos, maxPos);
    state_.pos = std::clamp(state_.pos, state_.minPos, state_.maxPos);
    if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
    return previous;
}

// lParam points to two ints, minimum first; a null pointer gives FALSE and nothing is written.
LRESULT ScrollBarControl::onGetRange(LPARAM lParam) const {
    int* range = reinterpret_cast<int*>(lParam);
    if (!range) return FALSE;
    range[0] = state_.minPos;
    range[1] = state_.maxPos;
    return TRUE;
}

void registerScrollBarClass() {
    // CS_DBLCLKS: a quick second press on an arrow is another press, not lost.
    registerControlClass<ScrollBarControl>("ScrollBar", CS_DBLCLKS, IDC_ARROW());
}

} // namespace user
