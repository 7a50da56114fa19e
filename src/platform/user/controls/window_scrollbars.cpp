// The window scroll bars of WS_VSCROLL / WS_HSCROLL windows: drawn in the
// non-client area and tracked when pressed. The window core keeps their range
// and position; they report to the window itself with WM_VSCROLL / WM_HSCROLL,
// lParam = MAKELPARAM(position, 0).
#include "platform/user/controls/controls.h"
#include "platform/user/controls/scroll_parts.h"
#include "platform/user/controls/scroll_tracking.h"
#include "platform/user/user.h"
#include "platform/user/window_scroll.h"

namespace user {

namespace {

// The bar being tracked and how it is to be drawn meanwhile, so that a repaint
// of the frame halfway through a press keeps showing the press.
struct ActiveBar {
    HWND hwnd = 0;
    int bar = -1;
    ScrollFeedback feedback;
};

ActiveBar& activeBar() {
    static ActiveBar active;
    return active;
}

ScrollGeometry windowBarGeometry(HWND hwnd, int bar) {
    RECT rect{};
    WindowScrollInfo info;
    if (!windowScrollBarRect(hwnd, bar, &rect) || !windowScrollInfo(hwnd, bar, &info))
        return ScrollGeometry(RECT{}, bar == SB_VERT, ScrollBarState{});
    // A window's own bar looks and acts the same whether the window is enabled
    // or not; a disabled window gets no mouse input to begin with.
    return ScrollGeometry(rect, bar == SB_VERT,
                          ScrollBarState{info.minPos, info.maxPos, info.pos, true});
}

ScrollFeedback feedbackFor(HWND hwnd, int bar) {
    const ActiveBar& a = activeBar();
    return (a.hwnd == hwnd && a.bar == bar) ? a.feedback : ScrollFeedback{};
}

// Client coordinates of `hwnd` to its window coordinates.
POINT clientToWindow(HWND hwnd, POINT p) {
    RECT window;
    GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return POINT{p.x + origin.x - window.left, p.y + origin.y - window.top};
}

} // namespace

ScrollBarLook windowScrollBarLook(HWND hwnd, int bar) {
    const ScrollGeometry g = windowBarGeometry(hwnd, bar);
    return ScrollBarLook{g.bar(), g.hasThumb(), g.thumbStart()};
}

void paintWindowScrollBars(HWND hwnd, HDC hdc) {
    for (const int bar : {SB_VERT, SB_HORZ}) {
        const ScrollGeometry g = windowBarGeometry(hwnd, bar);
        if (g.bar().right > g.bar().left && g.bar().bottom > g.bar().top)
            drawScrollBar(hdc, g, feedbackFor(hwnd, bar), 0);
    }
}

void trackWindowScrollBar(HWND hwnd, int bar, POINT windowPoint) {
    if (bar != SB_VERT && bar != SB_HORZ) return;
    if (activeBar().hwnd != 0) return; // one press at a time
    ScrollTrackTarget target;
    target.capture = hwnd;
    target.geometry = [hwnd, bar] { return windowBarGeometry(hwnd, bar); };
    target.clientToBar = [hwnd](POINT client) { return clientToWindow(hwnd, client); };
    target.notify = [hwnd, bar](WORD code, int pos) {
        if (IsWindow(hwnd))
            SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code,
                        MAKELPARAM(static_cast<WORD>(pos), 0));
    };
    target.redraw = [hwnd](const ScrollFeedback& f) {
        activeBar().feedback = f;
        if (IsWindow(hwnd)) redrawWindowScrollBars(hwnd);
    };
    // Forgotten again however the press ends (a test run may end inside it).
    struct Active {
        Active(HWND h, int b) { activeBar() = ActiveBar{h, b, ScrollFeedback{}}; }
        ~Active() { activeBar() = ActiveBar{}; }
        Active(const Active&) = delete;
        Active& operator=(const Active&) = delete;
    } active(hwnd, bar);
    trackScrollBar(target, windowPoint);
}

} // namespace user
