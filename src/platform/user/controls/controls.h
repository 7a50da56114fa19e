// Registration of the stand-in's built-in control classes and the hooks
// through which the window core reaches the scroll bar code for the window
// scroll bars of WS_VSCROLL / WS_HSCROLL windows.
#pragma once

#include "platform/windef.h"

namespace user {

// Each registers its class ("Static", "Button", "Edit", "ListBox", "ScrollBar";
// names compared without case) as a system class. Called by the window core at start-up.
void registerStaticClass();
void registerButtonClass();
void registerEditClass();
void registerListBoxClass();
void registerScrollBarClass();
void registerControlClasses(); // all of the above

// Window scroll bars (non-client). `hdc` draws in window coordinates of `hwnd`
// (origin at the window rectangle's top-left corner).
void paintWindowScrollBars(HWND hwnd, HDC hdc);
// What a window's own bar shows (SB_VERT or SB_HORZ): where it lies and
// where its thumb is. Two states of a bar that look alike draw alike.
struct ScrollBarLook {
    RECT bar{};
    bool thumb = false;
    int thumbStart = 0;
    bool operator==(const ScrollBarLook& o) const {
        return bar.left == o.bar.left && bar.top == o.bar.top && bar.right == o.bar.right &&
               bar.bottom == o.bar.bottom && thumb == o.thumb && thumbStart == o.thumbStart;
    }
};
ScrollBarLook windowScrollBarLook(HWND hwnd, int bar);
// A left button press on a window's own bar (bar: SB_VERT or SB_HORZ) at a point in
// window coordinates: tracks the mouse until release, sending WM_VSCROLL / WM_HSCROLL.
void trackWindowScrollBar(HWND hwnd, int bar, POINT windowPoint);

} // namespace user
