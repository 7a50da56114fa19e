// Painting of the edit control: the background the parent chooses
// (WM_CTLCOLOR, CTLCOLOR_EDIT), the visible lines, the selection in the
// highlight colours while the control has the focus, grey text when disabled.
#include "platform/user/controls/edit.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/edit_line.h"
#include "platform/user/paint3d.h"

#include <algorithm>

namespace user {

namespace {

// Offsets count from the line's own first byte, not the text's, and each range leaves out its end.
struct LineSpan {
    int from = 0; // the visible bytes of the line
    int to = 0;
    int selFrom = 0; // the selected bytes of the line (empty when none)
    int selTo = 0;
};

void paintLine(const EditLine& line, const LineSpan& span, int x0, int y, int height,
               COLORREF textColour) {
    line.draw(span.from, std::min(span.selFrom, span.to), x0, y);
    if (span.selTo > span.selFrom) {
        const RECT r{x0 + line.xOf(span.selFrom), y, x0 + line.xOf(span.selTo), y + height};
        fillSolid(line.dc(), r, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(line.dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
        line.draw(std::max(span.selFrom, span.from), std::min(span.selTo, span.to), x0, y);
        SetTextColor(line.dc(), textColour);
    }
    line.draw(std::max(span.selTo, span.from), span.to, x0, y);
}

} // namespace

void EditControl::onPaint() {
    const ControlPaint paint(hwnd_);
    const HDC hdc = paint.dc();
    if (!hdc) return;
    const RECT& client = paint.client();
    const HBRUSH brush = parentColours(hwnd_, hdc, CTLCOLOR_EDIT);
    if (brush) {
        FillRect(hdc, &client, brush);
    } else {
        fillSolid(hdc, client, GetSysColor(COLOR_WINDOW));
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    }
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    // Read back only after the parent, the default and the disabled state have had their say, so
    // paintLine can return to this colour after a highlighted piece.
    const COLORREF textColour = GetTextColor(hdc);
    const HGDIOBJ oldFont = SelectObject(hdc, fontOrSystem());
    const int oldMode = SetBkMode(hdc, TRANSPARENT);

    const RECT fr = formatRect();
    const int saved = SaveDC(hdc);
    // The sides are cut at the format rectangle, but top and bottom at the client area, so a line
    // partly below the last whole one still shows.
    IntersectClipRect(hdc, fr.left, client.top, fr.right, client.bottom);
    const bool showSelection =
        enabled && text_.hasSelection() && (focused_ || (style() & ES_NOHIDESEL) != 0);
    const int x0 = fr.left - xOffset_;
    for (int line = topLine_; line < text_.lineCount(); ++line) {
        const int y = fr.top + (line - topLine_) * lineHeight_;
        if (y >= client.bottom || (!multiLine_ && line > 0)) break;
        const EditLine el(hdc, tabWidth(), lineText(line));
        LineSpan span;
        // One byte more on either side of the view, so that characters cut by an edge are drawn
        // too.
        span.from = std::max(0, el.posAt(xOffset_) - 1);
        span.to = std::min(el.length(), el.posAt(xOffset_ + (fr.right - fr.left)) + 1);
        if (showSelection) {
            const int start = text_.lineStart(line);
            // For a line starting at 10 with 5 bytes, a selection of 3..12 becomes 0..2. A
            // selection wholly before or after the line clamps both ends to the same value, which
            // is empty.
            span.selFrom = std::clamp(text_.selStart() - start, 0, el.length());
            span.selTo = std::clamp(text_.selEnd() - start, 0, el.length());
        }
        paintLine(el, span, x0, y, lineHeight_, textColour);
    }
    RestoreDC(hdc, saved);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

} // namespace user
