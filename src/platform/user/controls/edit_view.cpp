// The edit control's view: focus and caret, the formatting rectangle, sideways
// and vertical scrolling that keep the caret in sight, the horizontal bar.
#include "platform/user/controls/edit.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/controls/edit_line.h"

#include <algorithm>

namespace user {

namespace {
// Space between the client edge and the text, left and right.
constexpr int marginX = 1;
} // namespace

// At least 1 even if the border metric is 0. maxXOffset and scrollCaretIntoView reserve the same
// width, so a caret after the last character of the widest line still fits in view.
int EditControl::caretWidth() const {
    return std::max(1, GetSystemMetrics(SM_CXBORDER));
}

RECT EditControl::formatRect() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    RECT r = client;
    r.left = client.left + marginX;
    r.right = std::max(r.left, client.right - marginX);
    if (!multiLine_) {
        // One line, centred in the field's height as the old fields showed it.
        r.top = client.top + std::max(0, (client.bottom - client.top - lineHeight_) / 2);
        // A field 24 pixels high with 16-pixel lines gives top 4 and bottom 20. In a field lower
        // than one line, top stays at the client edge and bottom runs past it.
        r.bottom = r.top + lineHeight_;
    }
    return r;
}

// Counts whole lines only: 100 pixels with 16-pixel lines give 6. The minimum of 1 keeps page
// scrolling moving and keeps scrollCaretIntoView from putting the top line below the caret's line.
int EditControl::visibleLines() const {
    if (!multiLine_) return 1;
    const RECT r = formatRect();
    return std::max(1, (r.bottom - r.top) / std::max(1, lineHeight_));
}

// Measured from the start of the caret's line, not from the view; placeCaret subtracts xOffset_.
int EditControl::caretX() const {
    const int line = text_.lineOf(text_.caret());
    EditMeasureDC dc(hwnd_, fontOrSystem());
    return EditLine(dc.get(), tabWidth(), lineText(line))
        .xOf(text_.caret() - text_.lineStart(line));
}

// A line index in a multi-line box, but a character index in a single-line one.
int EditControl::firstVisible() const {
    if (multiLine_) return topLine_;
    EditMeasureDC dc(hwnd_, fontOrSystem());
    return EditLine(dc.get(), tabWidth(), lineText(0)).posAt(xOffset_);
}

// Must run before updateScrollBar when the font changes, since widest_ sets the scroll range
// through maxXOffset. If the cell cannot be measured, the former line height and character width
// stay.
void EditControl::measureLines() {
    EditMeasureDC dc(hwnd_, fontOrSystem());
    SIZE cell;
    if (dc.get() && gdi::textCell(dc.get(), &cell)) {
        lineHeight_ = std::max(1, cell.cy);
        aveCharWidth_ = std::max(1, cell.cx);
    }
    lineWidths_.resize(std::size_t(text_.lineCount()));
    widest_ = 0;
    for (int i = 0; i < text_.lineCount(); ++i) {
        lineWidths_[std::size_t(i)] = EditLine(dc.get(), tabWidth(), lineText(i)).width();
        widest_ = std::max(widest_, lineWidths_[std::size_t(i)]);
    }
}

// With a widest line of 300, a caret of 1 and 200 pixels of room, the view may move 101 pixels; it
// is 0 when everything fits.
int EditControl::maxXOffset() const {
    const RECT r = formatRect();
    return std::max(0, widest_ + caretWidth() - (r.right - r.left));
}

void EditControl::placeCaret() {
    if (!focused_) return;
    const RECT r = formatRect();
    const int line = text_.lineOf(text_.caret());
    SetCaretPos(r.left + caretX() - xOffset_, r.top + (line - topLine_) * lineHeight_);
}

void EditControl::scrollCaretIntoView() {
    const RECT r = formatRect();
    const int width = r.right - r.left;
    int x = xOffset_;
    if (scrollsSideways()) {
        // When the caret leaves, the text jumps by a third of the width.
        const int cx = caretX();
        // With a width of 300 and x at 500, a caret at 450 gives x 350, so the caret stands 100
        // pixels from the left edge.
        if (cx < x)
            x = std::max(0, cx - width / 3);
        else if (cx > x + width - caretWidth())
            x = std::max(0, cx - (width - width / 3));
        // A multi-line box never stays past its range here. A single-line field may, unless its
        // whole text fits, when the limit is 0 and the text returns to the left edge.
        if (multiLine_ || widest_ + caretWidth() <= width) x = std::min(x, maxXOffset());
    }
    int top = topLine_;
    if (multiLine_) {
        const int line = text_.lineOf(text_.caret());
        if (line < top)
            top = line;
        else if (line >= top + visibleLines())
            top = line - visibleLines() + 1;
    }
    scrollTo(x, top);
}

// Only the lower bound of xOffset is enforced; callers apply the upper one. The caret does not
// follow by itself, so callers that scroll call placeCaret afterwards.
void EditControl::scrollTo(int xOffset, int topLine) {
    topLine = std::clamp(topLine, 0, text_.lineCount() - 1);
    xOffset = std::max(0, xOffset);
    if (xOffset == xOffset_ && topLine == topLine_) return;
    xOffset_ = xOffset;
    topLine_ = topLine;
    if (hasBar_) SetScrollPos(hwnd_, SB_HORZ, xOffset_, TRUE);
    redraw();
}

void EditControl::updateScrollBar() {
    if (!hasBar_ || settingRange_) return;
    // Setting the range may show or hide the bar, which resizes the client area
    // and brings WM_SIZE back here.
    settingRange_ = true;
    if (multiLine_) xOffset_ = std::min(xOffset_, maxXOffset());
    // A single-line offset may exceed maxXOffset, so the range is widened to contain it. The bar
    // is redrawn once, by SetScrollPos.
    SetScrollRange(hwnd_, SB_HORZ, 0, std::max(maxXOffset(), xOffset_), FALSE);
    SetScrollPos(hwnd_, SB_HORZ, xOffset_, TRUE);
    settingRange_ = false;
}

void EditControl::redraw() {
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void EditControl::onSetFocus() {
    focused_ = true;
    // focused_ is already set, as placeCaret does nothing without it. The new caret is hidden
    // until ShowCaret, so it first appears in its right place.
    CreateCaret(hwnd_, 0, caretWidth(), lineHeight_);
    placeCaret();
    ShowCaret(hwnd_);
    if (text_.hasSelection()) redraw();
    notify(EN_SETFOCUS);
}

void EditControl::onKillFocus() {
    focused_ = false;
    if (tracking_) {
        tracking_ = false;
        ReleaseCapture();
    }
    HideCaret(hwnd_);
    DestroyCaret();
    if (text_.hasSelection()) redraw(); // the selection is shown only with the focus
    notify(EN_KILLFOCUS);
}

void EditControl::onSize() {
    // The bar comes first because showing or hiding it changes the client size that maxXOffset
    // measures.
    updateScrollBar();
    if (multiLine_) scrollTo(std::min(xOffset_, maxXOffset()), topLine_);
    placeCaret();
    redraw();
}

void EditControl::onHScroll(WORD code, WORD pos) {
    if (!scrollsSideways()) return;
    const RECT r = formatRect();
    const int page = std::max(aveCharWidth_, r.right - r.left);
    int x = xOffset_;
    switch (code) {
    case SB_LINELEFT: x -= aveCharWidth_; break;
    case SB_LINERIGHT: x += aveCharWidth_; break;
    case SB_PAGELEFT: x -= page; break;
    case SB_PAGERIGHT: x += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = pos; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = maxXOffset(); break;
    default: return;
    }
    // With a maximum of 100 and a single-line offset of 130, a step right stays at 130 instead of
    // jumping back to 100.
    scrollTo(std::clamp(x, 0, std::max(maxXOffset(), multiLine_ ? 0 : xOffset_)), topLine_);
    placeCaret();
}

} // namespace user
