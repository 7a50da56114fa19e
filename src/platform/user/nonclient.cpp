// The non-client area as Windows 3.1 laid it out: a 1-pixel border, the 4-pixel
// dialog frame, the caption, and the window's own scroll bars, which overlap a
// plain border so that the bar's outline is the window's border.
#include "platform/user/nonclient.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/controls.h"
#include "platform/user/paint.h"
#include "platform/user/system_colours.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_scroll.h"

#include <algorithm>

namespace user {

namespace {

// Works out where a window's frame, caption and own scroll bars lie, then hit-tests and paints
// them. frameInsets turns style bits into widths and barLayout applies those to a rectangle; the
// client area, both bars and the corner are derived from that one layout, so they fit together.
// WS_CAPTION is WS_BORDER and WS_DLGFRAME combined, which is why a caption needs both bits.
// recalcFrame stores a new client rectangle and then brings the surface, the DCs and the window
// procedure up to date.
bool hasCaption(DWORD style, bool child) {
    if ((style & WS_CAPTION) == WS_CAPTION) return true;
    // An overlapped top-level window always has a caption.
    return !child && !(style & WS_POPUP);
}

struct BarLayout {
    RECT inner; // inside the frame
    RECT outer; // inner, grown over a plain border
    int overlap = 0;
};

// The result is in the coordinates of windowRect; callers wanting window coordinates pass a
// rectangle that starts at 0, 0.
BarLayout barLayout(const RECT& windowRect, DWORD style, DWORD exStyle, bool child) {
    const FrameInsets f = frameInsets(style, exStyle, child);
    BarLayout l;
    l.inner = RECT{windowRect.left + f.left, windowRect.top + f.top, windowRect.right - f.right,
                   windowRect.bottom - f.bottom};
    // A window smaller than its frame gets an empty inner rectangle instead of an inverted one.
    l.inner.right = std::max(l.inner.right, l.inner.left);
    l.inner.bottom = std::max(l.inner.bottom, l.inner.top);
    l.overlap = f.border == 1 ? 1 : 0;
    // A 100x80 child with a plain border and no caption has inner 1,1,99,79 and outer 0,0,100,80.
    // With other frames the two are equal.
    l.outer = RECT{l.inner.left - l.overlap, l.inner.top - l.overlap, l.inner.right + l.overlap,
                   l.inner.bottom + l.overlap};
    return l;
}

void fillSys(HDC hdc, const RECT& r, int colour) {
    if (isEmpty(r)) return;
    // This brush belongs to the shared cache, so it is deselected afterwards but not deleted.
    const HGDIOBJ old = SelectObject(hdc, sysColourBrush(colour));
    PatBlt(hdc, r.left, r.top, rectWidth(r), rectHeight(r), PATCOPY);
    if (old) SelectObject(hdc, old);
}

void frameSys(HDC hdc, const RECT& r, int width, int colour) {
    fillSys(hdc, RECT{r.left, r.top, r.right, r.top + width}, colour);
    fillSys(hdc, RECT{r.left, r.bottom - width, r.right, r.bottom}, colour);
    fillSys(hdc, RECT{r.left, r.top, r.left + width, r.bottom}, colour);
    fillSys(hdc, RECT{r.right - width, r.top, r.right, r.bottom}, colour);
}

} // namespace

FrameInsets frameInsets(DWORD style, DWORD exStyle, bool child) {
    FrameInsets f;
    int b = 0;
    // DS_MODALFRAME counts only for non-child windows, since the low style bits of a child control
    // have meanings of their own. WS_DLGFRAME counts only without WS_BORDER, as the pair means a
    // caption.
    const bool dialogFrame = (exStyle & WS_EX_DLGMODALFRAME) ||
                             (!child && (style & DS_MODALFRAME)) ||
                             ((style & WS_DLGFRAME) && !(style & WS_BORDER));
    // The order decides when several bits are set: the dialog frame beats the thick frame, which
    // beats the plain border. Only the last branch sets `border` and so lets the bars overlap.
    if (dialogFrame) {
        b = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_THICKFRAME) {
        b = GetSystemMetrics(SM_CXFRAME);
    } else if ((style & WS_BORDER) || hasCaption(style, child)) {
        b = GetSystemMetrics(SM_CXBORDER);
        f.border = 1;
    }
    f.left = f.right = f.top = f.bottom = b;
    // A plain border with a caption gives 21 at the top and 1 elsewhere; a dialog frame with a
    // caption gives 24 and 4.
    if (hasCaption(style, child)) f.top += GetSystemMetrics(SM_CYCAPTION);
    return f;
}

RECT clientFromWindowRect(const RECT& windowRect, DWORD style, DWORD exStyle, bool child) {
    const BarLayout l = barLayout(windowRect, style, exStyle, child);
    RECT c = l.inner;
    // Measured from the outer edge: at width 100 with a plain border the client ends at 83, so the
    // 17-pixel bar takes only 16 pixels from the inside.
    if (style & WS_VSCROLL)
        c.right = std::max(c.left, l.outer.right - GetSystemMetrics(SM_CXVSCROLL));
    if (style & WS_HSCROLL)
        c.bottom = std::max(c.top, l.outer.bottom - GetSystemMetrics(SM_CYHSCROLL));
    return c;
}

RECT scrollBarRectOf(const Window* w, int bar) {
    const RECT whole{0, 0, rectWidth(w->rect), rectHeight(w->rect)};
    const BarLayout l = barLayout(whole, w->style, w->exStyle, w->parent != 0);
    const bool v = (w->style & WS_VSCROLL) != 0;
    const bool h = (w->style & WS_HSCROLL) != 0;
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const RECT& o = l.outer;
    // With both bars shown, each runs `overlap` pixels into the other so that their outlines share
    // a line. In a 100x100 window with a plain border the vertical bar ends at 84 and the
    // horizontal one starts at 83.
    if (bar == SB_VERT && v)
        return RECT{o.right - cx, o.top, o.right, h ? o.bottom - cy + l.overlap : o.bottom};
    if (bar == SB_HORZ && h)
        return RECT{o.left, o.bottom - cy, v ? o.right - cx + l.overlap : o.right, o.bottom};
    return RECT{};
}

RECT scrollCornerRectOf(const Window* w) {
    if (!(w->style & WS_VSCROLL) || !(w->style & WS_HSCROLL)) return RECT{};
    const RECT v = scrollBarRectOf(w, SB_VERT);
    const RECT h = scrollBarRectOf(w, SB_HORZ);
    // The bars overlap a plain border, the corner does not: it stays inside the
    // frame, so the border goes on round the bottom right.
    const RECT whole{0, 0, rectWidth(w->rect), rectHeight(w->rect)};
    // Continuing that 100x100 case, the bars leave 84,84,100,100, and clipping to the inner
    // rectangle gives 84,84,99,99.
    const BarLayout l = barLayout(whole, w->style, w->exStyle, w->parent != 0);
    return intersect(RECT{h.right, v.bottom, v.right, h.bottom}, l.inner);
}

LRESULT hitTestNonClient(Window* w, POINT screen) {
    const RECT wr = windowRectOnScreen(w);
    if (!PtInRect(&wr, screen)) return HTNOWHERE;
    const RECT cr = clientRectOnScreen(w);
    if (PtInRect(&cr, screen)) return HTCLIENT;
    // The bar rectangles are in window coordinates, so the point is converted first. Bars are
    // tested before the rest of the frame because they may cover border pixels, which then count
    // as the bar.
    const POINT p{screen.x - wr.left, screen.y - wr.top};
    RECT bar = scrollBarRectOf(w, SB_VERT);
    if (PtInRect(&bar, p)) return HTVSCROLL;
    bar = scrollBarRectOf(w, SB_HORZ);
    if (PtInRect(&bar, p)) return HTHSCROLL;
    const bool child = w->parent != 0;
    if (hasCaption(w->style, child)) {
        const FrameInsets f = frameInsets(w->style, w->exStyle, child);
        const int captionTop = f.top - GetSystemMetrics(SM_CYCAPTION);
        if (p.y >= captionTop && p.y < f.top && p.x >= f.left &&
            p.x < rectWidth(w->rect) - f.right) {
            // The system menu box is a square as wide as the caption is high, at the caption's
            // left end.
            if ((w->style & WS_SYSMENU) && p.x < f.left + GetSystemMetrics(SM_CYCAPTION))
                return HTSYSMENU;
            return HTCAPTION;
        }
    }
    // Whatever is left lands here, including the corner between two scroll bars.
    return HTBORDER;
}

void paintNonClient(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || w->parent == 0) return; // the window manager draws top-level frames
    const bool child = true;
    const FrameInsets f = frameInsets(w->style, w->exStyle, child);
    const HDC hdc = getWindowDC(hwnd);
    if (!hdc) return;
    const RECT whole{0, 0, rectWidth(w->rect), rectHeight(w->rect)};
    // The top inset is left out because it may include the caption height.
    const int frame = std::max({f.left, f.right, f.bottom});
    if (frame > 0) {
        // The wide band goes first; painted second, it would cover the 1-pixel outline.
        if (frame > 1) frameSys(hdc, whole, frame, COLOR_BTNFACE);
        frameSys(hdc, whole, 1, COLOR_WINDOWFRAME);
    }
    if (hasCaption(w->style, child)) {
        const RECT cap{f.left, f.top - GetSystemMetrics(SM_CYCAPTION), whole.right - f.right,
                       f.top};
        fillSys(hdc, cap, COLOR_ACTIVECAPTION);
    }
    // Bars are painted after the frame because they cover a plain border.
    if (w->style & (WS_VSCROLL | WS_HSCROLL)) {
        fillSys(hdc, scrollCornerRectOf(w), COLOR_BTNFACE);
        paintWindowScrollBars(hwnd, hdc);
    }
    releaseWindowDC(hwnd, hdc);
}

void recalcFrame(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return;
    const int oldW = rectWidth(w->client), oldH = rectHeight(w->client);
    // Goes in as the window rectangle and is read back as the client rectangle after
    // WM_NCCALCSIZE.
    RECT r = w->rect;
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    // The message handler may have destroyed the window, so the old pointer must not be used; the
    // same goes after WM_SIZE.
    w = findWindow(hwnd);
    if (!w) return;
    w->client = r;
    // Surface and own DCs are brought up to date before WM_SIZE, so a handler that draws already
    // works with the new client area.
    syncSurface(w);
    rebindOwnDCs(w);
    const int cw = rectWidth(r), ch = rectHeight(r);
    if (cw != oldW || ch != oldH)
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(cw), WORD(ch)));
    if ((w = findWindow(hwnd))) invalidateWindowFrame(w);
}

} // namespace user
