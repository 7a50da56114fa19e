// A window's own scroll bars (WS_VSCROLL / WS_HSCROLL), kept by the window
// core, and what the scroll bar code needs to draw and track them.
//
// The scroll bar calls for SB_CTL (SetScrollPos, GetScrollPos, SetScrollRange,
// GetScrollRange) reach a scroll bar control as messages, numbered as the later
// systems numbered them:
//   SBM_SETPOS         wParam position, lParam redraw; returns the previous position
//   SBM_GETPOS         returns the position
//   SBM_SETRANGE       wParam minimum (signed 16 bit), lParam maximum; no redraw
//   SBM_SETRANGEREDRAW the same, redrawn
//   SBM_GETRANGE       lParam points to two ints: minimum, maximum
// ShowScrollBar(SB_CTL) shows or hides the control window.
#pragma once

#include "platform/windef.h"

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;

namespace user {

struct WindowScrollInfo {
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
    bool shown = false;
};

// State of a window's own bar (bar: SB_VERT or SB_HORZ); false for a bad window or bar.
bool windowScrollInfo(HWND hwnd, int bar, WindowScrollInfo* info);
// Sets the position without redrawing (clamped to the range); returns the previous one.
int setWindowScrollPos(HWND hwnd, int bar, int pos);

// The rectangle of a shown bar in window coordinates (origin at the window
// rectangle's top-left corner); false when the bar is not shown.
bool windowScrollBarRect(HWND hwnd, int bar, RECT* rect);

// A device context over the whole window rectangle (window coordinates), for
// non-client drawing; clipped to what of the window can be seen.
HDC getWindowDC(HWND hwnd);
void releaseWindowDC(HWND hwnd, HDC hdc);
// Draws the window's own bars now (paintWindowScrollBars through a window DC).
void redrawWindowScrollBars(HWND hwnd);

} // namespace user
