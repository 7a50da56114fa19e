// Mouse of the edit control: a click places the caret (Shift extends the
// selection), dragging selects and scrolls past the edges, a double click
// selects a word, the wheel turns a multi-line box.
#include "platform/user/controls/edit.h"

#include "platform/user/controls/edit_line.h"

#include <algorithm>

namespace user {

int EditControl::posFromPoint(POINT p, bool dragging) const {
    const RECT r = formatRect();
    int line = 0;
    if (multiLine_) {
        const int dy = p.y - r.top;
        int row = dy >= 0 ? dy / lineHeight_ : -((-dy + lineHeight_ - 1) / lineHeight_);
        // While dragging, a point above or below reaches one line past the view.
        if (dragging) row = std::clamp(row, -1, visibleLines());
        line = std::clamp(topLine_ + row, 0, text_.lineCount() - 1);
    }
    EditMeasureDC dc(hwnd_, fontOrSystem());
    const EditLine el(dc.get(), tabWidth(), lineText(line));
    int col;
    if (dragging && p.x < r.left && scrollsSideways())
        col = std::max(0, el.posAt(xOffset_) - 1); // one step past the left edge
    else if (dragging && p.x >= r.right && scrollsSideways())
        col = std::min(el.length(), el.posAt(xOffset_ + (r.right - r.left)) + 1);
    else
        col = el.posAt(p.x - r.left + xOffset_);
    return text_.lineStart(line) + col;
}

void EditControl::onLButtonDown(POINT p, WPARAM keys) {
    if (GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        if (destroyed_) return;
    }
    moveTo(posFromPoint(p, false), (keys & MK_SHIFT) != 0);
    SetCapture(hwnd_);
    tracking_ = true;
}

void EditControl::onLButtonDblClk(POINT p) {
    const auto word = text_.wordAt(posFromPoint(p, false));
    text_.select(word.first, word.second);
    goalX_ = -1;
    scrollCaretIntoView();
    placeCaret();
    redraw();
}

void EditControl::onMouseMove(POINT p) {
    if (!tracking_) return;
    const int pos = posFromPoint(p, true);
    if (pos != text_.caret()) moveTo(pos, true);
}

void EditControl::onLButtonUp() {
    if (!tracking_) return;
    tracking_ = false;
    ReleaseCapture();
}

void EditControl::onMouseWheel(int steps) {
    if (!multiLine_ || steps == 0) return;
    scrollTo(xOffset_, std::clamp(topLine_ - 3 * steps, 0, text_.lineCount() - 1));
    placeCaret();
}

} // namespace user
