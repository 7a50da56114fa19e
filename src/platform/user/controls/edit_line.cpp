/*
 * Converts between byte positions and pixels in one line and draws parts of it. xOf(), posAt() and
 * draw() all build on extent() and nextTab(), so hit testing and painting agree. The text is only
 * viewed, so its owner must outlive the EditLine and leave it unchanged.
 */
#include "platform/user/controls/edit_line.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

#include <algorithm>

namespace user {

namespace {
// GetTextExtent reports 16-bit widths, so long runs are measured in pieces.
constexpr int measureChunk = 1024;
} // namespace

// Expects a run without tabs; 2500 bytes are measured as 1024, 1024 and 452.
int EditLine::extent(int from, int count) const {
    int width = 0;
    while (count > 0) {
        const int n = std::min(count, measureChunk);
        width += LOWORD(GetTextExtent(hdc_, text_.data() + from, n));
        from += n;
        count -= n;
    }
    return width;
}

int EditLine::xOf(int pos) const {
    pos = std::clamp(pos, 0, length());
    int x = 0;
    int i = 0;
    while (i < pos) {
        const auto tab = text_.find('\t', std::size_t(i));
        const int j = tab == std::string_view::npos ? pos : std::min(pos, static_cast<int>(tab));
        x += extent(i, j - i);
        // With 64-pixel tabs, x = 20 goes to 64, and x = 64 goes on to 128.
        if (j < pos) x = nextTab(x); // the tab itself
        i = j < pos ? j + 1 : j;
    }
    return x;
}

int EditLine::posAt(int x) const {
    if (x <= 0) return 0;
    // Boundaries grow from left to right: find the first one at or past x.
    int lo = 0;
    int hi = length();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (xOf(mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // A tie goes right: between boundaries at 0 and 10, x = 4 gives the left one and x = 5 the
    // right.
    if (lo > 0 && x - xOf(lo - 1) < xOf(lo) - x) return lo - 1;
    return lo;
}

void EditLine::draw(int from, int to, int x0, int y) const {
    from = std::clamp(from, 0, length());
    to = std::clamp(to, from, length());
    // Starting at the true x keeps tab stops in place when only part of a line is drawn. Nothing
    // is painted for a tab itself.
    int x = xOf(from);
    int i = from;
    while (i < to) {
        const auto tab = text_.find('\t', std::size_t(i));
        const int j = tab == std::string_view::npos ? to : std::min(to, static_cast<int>(tab));
        if (j > i) {
            TextOut(hdc_, x0 + x, y, text_.data() + i, j - i);
            x += extent(i, j - i);
        }
        if (j < to) {
            x = nextTab(x);
            i = j + 1;
        } else {
            i = j;
        }
    }
}

EditMeasureDC::EditMeasureDC(HWND hwnd, HFONT font) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {
    if (hdc_) oldFont_ = SelectObject(hdc_, font ? font : GetStockObject(SYSTEM_FONT));
}

EditMeasureDC::~EditMeasureDC() {
    if (!hdc_) return;
    // The old font goes back before the DC is released, so the control's font is not left selected
    // in it.
    if (oldFont_) SelectObject(hdc_, oldFont_);
    ReleaseDC(hwnd_, hdc_);
}

} // namespace user
