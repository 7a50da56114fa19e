// Scroll bar calls: a window's own bars are kept here (a bar whose range is
// empty is hidden, as the old rule had it); SB_CTL goes to the control as
// SBM_ messages.
#include "platform/user/window_scroll.h"

#include "platform/user/core_state.h"
#include "platform/user/nonclient.h"

#include <algorithm>

namespace user {

namespace {

// SB_CTL and SB_BOTH give null just as an unknown window does, so one null check in a caller
// rejects both a bad window and a bad bar.
ScrollState* barOf(Window* w, int bar) {
    if (!w) return nullptr;
    if (bar == SB_VERT) return &w->vscroll;
    if (bar == SB_HORZ) return &w->hscroll;
    return nullptr;
}

// Anything but SB_VERT counts as horizontal, so the bar has to be checked before this is called.
DWORD styleBit(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Shows or hides one of the window's bars; the client area changes with it.
void showBar(HWND hwnd, int bar, bool show) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    const DWORD bit = styleBit(bar);
    // An unchanged bit ends the call before recalcFrame; SetScrollRange counts on this and redraws
    // such a bar itself.
    if (bool(w->style & bit) == show) return;
    w->style = show ? (w->style | bit) : (w->style & ~bit);
    recalcFrame(hwnd);
}

} // namespace

bool windowScrollInfo(HWND hwnd, int bar, WindowScrollInfo* info) {
    Window* w = findWindow(hwnd);
    ScrollState* s = barOf(w, bar);
    // A non-null state implies a non-null window, so w->style needs no check of its own.
    if (!s || !info) return false;
    *info = WindowScrollInfo{s->minPos, s->maxPos, s->pos, (w->style & styleBit(bar)) != 0};
    return true;
}

int setWindowScrollPos(HWND hwnd, int bar, int pos) {
    ScrollState* s = barOf(findWindow(hwnd), bar);
    if (!s) return 0;
    const int old = s->pos;
    // std::clamp needs its low bound first, and a range may be reversed: with 100 to 0, position
    // 150 becomes 100.
    s->pos = std::clamp(pos, std::min(s->minPos, s->maxPos), std::max(s->minPos, s->maxPos));
    return old;
}

bool windowScrollBarRect(HWND hwnd, int bar, RECT* rect) {
    Window* w = findWindow(hwnd);
    if (!w || !rect || (bar != SB_VERT && bar != SB_HORZ)) return false;
    *rect = scrollBarRectOf(w, bar);
    return !IsRectEmpty(rect);
}

} // namespace user

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_SETPOS, WPARAM(pos), redraw));
    const int old = user::setWindowScrollPos(hwnd, bar, pos);
    if (redraw) user::redrawWindowScrollBars(hwnd);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    if (bar == SB_CTL) return int(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    user::WindowScrollInfo info;
    // 0 is also a valid position, so a caller cannot tell a failure from it.
    return user::windowScrollInfo(hwnd, bar, &info) ? info.pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar == SB_CTL) {
        SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(minPos), maxPos);
        return;
    }
    user::ScrollState* s = user::barOf(user::findWindow(hwnd), bar);
    if (!s) return;
    s->minPos = minPos;
    s->maxPos = maxPos;
    // The old position is pulled into the new range: 80 becomes 50 when the range shrinks to 0 to
    // 50.
    s->pos = std::clamp(s->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
    const bool show = minPos != maxPos;
    user::Window* w = user::findWindow(hwnd);
    // This must be read before showBar, which changes the very bit tested here.
    const bool shown = w && (w->style & user::styleBit(bar));
    user::showBar(hwnd, bar, show);
    // When visibility changed, showBar has already recalculated the frame. Going from 0-10 to 0-20
    // on a shown bar changes no style bit, so the redraw is asked for here.
    if (redraw && show == shown) user::redrawWindowScrollBars(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    // The zeros are what the caller gets for a bad window or bar. Collecting into a local pair
    // also lets either output pointer be null.
    int range[2] = {0, 0};
    if (bar == SB_CTL) {
        SendMessage(hwnd, SBM_GETRANGE, 0, reinterpret_cast<LPARAM>(range));
    } else {
        user::WindowScrollInfo info;
        if (user::windowScrollInfo(hwnd, bar, &info)) {
            range[0] = info.minPos;
            range[1] = info.maxPos;
        }
    }
    if (minPos) *minPos = range[0];
    if (maxPos) *maxPos = range[1];
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    if (bar == SB_CTL) {
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    // SB_BOTH passes both tests, and the frame is recalculated once for each bar whose bit really
    // changes. The stored range and position stay as they were.
    if (bar == SB_VERT || bar == SB_BOTH) user::showBar(hwnd, SB_VERT, show != FALSE);
    if (bar == SB_HORZ || bar == SB_BOTH) user::showBar(hwnd, SB_HORZ, show != FALSE);
}
