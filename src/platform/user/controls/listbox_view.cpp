// The list box's view: item geometry, the window bars, scrolling, painting.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/listbox.h"
#include "platform/user/paint.h"
#include "platform/user/paint3d.h"
#include "platform/user/window_scroll.h"

#include <algorithm>
#include <cstdint>

namespace user {

namespace {

// Left margin of an item's text, as the old list drew it.
constexpr int kTextMargin = 2;
// Guards the window bars against a client rectangle that keeps changing.
constexpr int kBarPasses = 3;
// A bar's positions travel in the 16-bit word of WM_VSCROLL / WM_HSCROLL, so
// its range stays within the old bar's; a longer list scales its thumb.
constexpr int kMaxBarRange = 32767;

// Maps a view position (0..last) to a bar position and back.
struct BarScale {
    int last;
    int range() const { return std::min(last, kMaxBarRange); }
    int toBar(int pos) const { return scaled(pos, range(), last); }
    int fromBar(int pos) const { return scaled(std::clamp(pos, 0, range()), last, range()); }
    // value * to / from, rounded to the nearest.
    static int scaled(int value, int to, int from) {
        if (from <= 0 || to == from) return value;
        return static_cast<int>((std::int64_t(value) * to + from / 2) / from);
    }
};

int clientWidth(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right - r.left;
}

int clientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

} // namespace

void ListBoxControl::measureFont() {
    const HDC hdc = GetDC(hwnd_);
    if (!hdc) return;
    const HGDIOBJ old = SelectObject(hdc, font_ ? font_ : GetStockObject(SYSTEM_FONT));
    SIZE cell;
    if (gdi::textCell(hdc, &cell)) {
        itemHeight_ = std::max(1, cell.cy);
        charWidth_ = std::max(1, cell.cx);
    }
    SelectObject(hdc, old);
    ReleaseDC(hwnd_, hdc);
}

int ListBoxControl::visibleCount() const {
    return std::max(1, clientHeight(hwnd_) / itemHeight_);
}

int ListBoxControl::maxTop() const {
    return std::max(0, items_.size() - visibleCount());
}

int ListBoxControl::maxXOffset() const {
    return std::max(0, extent_ - clientWidth(hwnd_));
}

RECT ListBoxControl::itemRect(int index) const {
    const int y = (index - top_) * itemHeight_;
    return RECT{0, y, clientWidth(hwnd_), y + itemHeight_};
}

int ListBoxControl::itemAt(POINT p) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (!PtInRect(&client, p)) return -1;
    const int index = top_ + p.y / itemHeight_;
    return validIndex(index) ? index : -1;
}

void ListBoxControl::invalidateItem(int index) {
    if (!validIndex(index) || !redraw_) return;
    const RECT r = itemRect(index);
    if (r.bottom <= 0 || r.top >= clientHeight(hwnd_)) return;
    InvalidateRect(hwnd_, &r, FALSE);
}

void ListBoxControl::invalidateAll() {
    if (redraw_) InvalidateRect(hwnd_, nullptr, FALSE);
}

// The bars are set without drawing and drawn with the next paint of the list,
// so that adding thousands of items draws nothing until the queue is idle.
void ListBoxControl::updateBar(int bar, int maxPos, int pos, int* lastMax, int* lastPos) {
    const bool rangeChanges = maxPos != *lastMax;
    const bool posChanges = maxPos > 0 && (rangeChanges || pos != *lastPos);
    if (!rangeChanges && !posChanges && !barsStale_) return;
    const ScrollBarLook before = windowScrollBarLook(hwnd_, bar);
    if (rangeChanges) {
        // An empty range hides the bar; the window core then gives its room to the items.
        SetScrollRange(hwnd_, bar, 0, maxPos, FALSE);
        *lastMax = maxPos;
        *lastPos = -1;
    }
    if (posChanges) {
        SetScrollPos(hwnd_, bar, pos, FALSE);
        *lastPos = pos;
    }
    // A bar that looks as it did need not be drawn again (a longer list
    // whose thumb stays where it was, say).
    if ((rangeChanges || posChanges) && !(windowScrollBarLook(hwnd_, bar) == before))
        barsStale_ = true;
    // Only the bars changed: the frame is painted again, the items are not.
    if (barsStale_ && redraw_) invalidateNonClient(findWindow(hwnd_));
}

void ListBoxControl::updateScrollBars() {
    if (updatingBars_ || !redraw_) return;
    updatingBars_ = true;
    // Showing one bar narrows the room for the other: settle both.
    for (int pass = 0; pass < kBarPasses; ++pass) {
        RECT before;
        GetClientRect(hwnd_, &before);
        const BarScale v{maxTop()};
        top_ = std::clamp(top_, 0, v.last);
        if (style_ & WS_VSCROLL)
            updateBar(SB_VERT, v.range(), v.toBar(top_), &lastVMax_, &lastVPos_);
        const BarScale h{maxXOffset()};
        xOffset_ = std::clamp(xOffset_, 0, h.last);
        if (style_ & WS_HSCROLL)
            updateBar(SB_HORZ, h.range(), h.toBar(xOffset_), &lastHMax_, &lastHPos_);
        RECT after;
        GetClientRect(hwnd_, &after);
        if (EqualRect(&before, &after)) break;
        invalidateAll();
    }
    updatingBars_ = false;
}

void ListBoxControl::setTop(int top) {
    top = std::clamp(top, 0, maxTop());
    if (top == top_) return;
    top_ = top;
    invalidateAll();
    updateScrollBars();
}

void ListBoxControl::setXOffset(int x) {
    x = std::clamp(x, 0, maxXOffset());
    if (x == xOffset_) return;
    xOffset_ = x;
    invalidateAll();
    updateScrollBars();
}

void ListBoxControl::ensureVisible(int index) {
    if (!validIndex(index)) return;
    if (index < top_)
        setTop(index);
    else if (index >= top_ + visibleCount())
        setTop(index - visibleCount() + 1);
}

void ListBoxControl::onSize() {
    fitIntegralHeight();
    updateScrollBars();
    invalidateAll();
}

void ListBoxControl::onVScroll(WORD code, int pos) {
    switch (code) {
    case SB_LINEUP: setTop(top_ - 1); break;
    case SB_LINEDOWN: setTop(top_ + 1); break;
    case SB_PAGEUP: setTop(top_ - visibleCount()); break;
    case SB_PAGEDOWN: setTop(top_ + visibleCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: setTop(BarScale{maxTop()}.fromBar(pos)); break;
    case SB_TOP: setTop(0); break;
    case SB_BOTTOM: setTop(maxTop()); break;
    default: break;
    }
}

void ListBoxControl::onHScroll(WORD code, int pos) {
    const int page = std::max(1, clientWidth(hwnd_));
    switch (code) {
    case SB_LINELEFT: setXOffset(xOffset_ - charWidth_); break;
    case SB_LINERIGHT: setXOffset(xOffset_ + charWidth_); break;
    case SB_PAGELEFT: setXOffset(xOffset_ - page); break;
    case SB_PAGERIGHT: setXOffset(xOffset_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: setXOffset(BarScale{maxXOffset()}.fromBar(pos)); break;
    case SB_LEFT: setXOffset(0); break;
    case SB_RIGHT: setXOffset(extent_); break;
    default: break;
    }
}

LRESULT ListBoxControl::onSetTopIndex(int index) {
    if (!validIndex(index)) return LB_ERR;
    setTop(index);
    return LB_OKAY;
}

LRESULT ListBoxControl::onGetItemRect(int index, RECT* rect) const {
    if (!validIndex(index) || !rect) return LB_ERR;
    *rect = itemRect(index);
    return 1;
}

LRESULT ListBoxControl::onSetHorizontalExtent(int extent) {
    extent_ = std::max(0, extent);
    updateScrollBars();
    invalidateAll();
    return 0;
}

void ListBoxControl::paintItem(HDC hdc, int index, COLORREF textColour, HBRUSH background) const {
    const RECT r = itemRect(index);
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    // A disabled list shows all its items in grey, its selection included.
    if (index == selected_ && enabled) {
        fillSolid(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        if (background)
            FillRect(hdc, &r, background);
        else
            fillSolid(hdc, r, GetSysColor(COLOR_WINDOW));
        SetTextColor(hdc, enabled ? textColour : GetSysColor(COLOR_GRAYTEXT));
    }
    const text::CompactText& t = items_.at(index).text;
    TextOut(hdc, r.left + kTextMargin - xOffset_, r.top, t.c_str(), static_cast<int>(t.size()));
    if (index == caret_ && focused_) DrawFocusRect(hdc, &r);
}

void ListBoxControl::onPaint() {
    if (!paintItems()) return;
    if (barsStale_) {
        barsStale_ = false;
        redrawWindowScrollBars(hwnd_);
    }
}

bool ListBoxControl::paintItems() {
    const ControlPaint paint(hwnd_);
    const HDC hdc = paint.dc();
    if (!hdc) return false;
    const RECT& client = paint.client();
    // The parent chooses the colours; without an answer the system's window colours.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    const HBRUSH background = parentColours(hwnd_, hdc, CTLCOLOR_LISTBOX);
    const COLORREF textColour = GetTextColor(hdc);
    const HGDIOBJ oldFont = SelectObject(hdc, font_ ? font_ : GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);

    int bottom = 0;
    for (int i = top_; i < items_.size(); ++i) {
        const RECT r = itemRect(i);
        if (r.top >= client.bottom) break;
        bottom = r.bottom;
        if (r.bottom <= paint.invalid().top || r.top >= paint.invalid().bottom) continue;
        paintItem(hdc, i, textColour, background);
    }
    const RECT rest{client.left, bottom, client.right, client.bottom};
    if (rest.bottom > rest.top) {
        if (background)
            FillRect(hdc, &rest, background);
        else
            fillSolid(hdc, rest, GetSysColor(COLOR_WINDOW));
    }
    SelectObject(hdc, oldFont);
    return true;
}

} // namespace user
