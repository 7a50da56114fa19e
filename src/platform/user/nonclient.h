// The non-client area: frames, caption and the window's own scroll bars.
// Internal to the core; user/window_scroll.h is the part other code may use.
#pragma once

#include "platform/user/core_state.h"

namespace user {

// Frame widths of a style (caption included in `top`).
struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    int border = 0; // 1 for a plain WS_BORDER frame, which the scroll bars overlap
};
FrameInsets frameInsets(DWORD style, DWORD exStyle, bool child);
// Client rectangle for a window rectangle (same coordinates), scroll bars included.
RECT clientFromWindowRect(const RECT& windowRect, DWORD style, DWORD exStyle, bool child);

// The rectangles of a window's own bars and the corner between them, in window
// coordinates; empty when the bar is not shown. The corner lies inside the frame.
RECT scrollBarRectOf(const Window* w, int bar);
RECT scrollCornerRectOf(const Window* w);

LRESULT hitTestNonClient(Window* w, POINT screen);
void paintNonClient(HWND hwnd);

// Recomputes the client rectangle after a style change (scroll bars shown or
// hidden): WM_NCCALCSIZE, WM_SIZE when the size changed, and a repaint.
void recalcFrame(HWND hwnd);

} // namespace user
