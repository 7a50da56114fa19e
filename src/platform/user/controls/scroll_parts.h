// The parts of a scroll bar (arrows, page areas, thumb), where they lie, and
// how they are drawn in the Windows 3.1 look. Shared by the scroll bar control
// and the window scroll bars of WS_VSCROLL / WS_HSCROLL windows.
#pragma once

#include "platform/windef.h"

namespace user {

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Range and position of one bar. `pos` is kept inside the range by its owner.
struct ScrollBarState {
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
    bool enabled = true;
};

// Where the parts of one bar lie. "Up" means left for a horizontal bar.
class ScrollGeometry {
  public:
    ScrollGeometry(const RECT& bar, bool vertical, const ScrollBarState& state);

    const RECT& bar() const { return bar_; }
    bool vertical() const { return vertical_; }
    const ScrollBarState& state() const { return state_; }

    // The part under `p` (None outside the bar).
    ScrollPart partAt(POINT p) const;
    // The rectangle of a part; empty when the part has no room.
    RECT partRect(ScrollPart part) const;
    RECT partRectWithThumbAt(ScrollPart part, int thumbStart) const;

    bool hasThumb() const { return hasThumb_; }
    int thumbLength() const { return thumbLength_; }
    int thumbStart() const { return thumbStart_; }
    // The coordinate of `p` along the bar.
    int along(POINT p) const { return vertical_ ? p.y : p.x; }
    // The first thumb pixel that shows `pos`, and the position that a thumb
    // whose first pixel is at `start` stands for (rounded to the nearest).
    int thumbStartFor(int pos) const;
    int positionForThumbStart(int start) const;
    // Keeps a dragged thumb inside the track.
    int clampThumbStart(int start) const;

  private:
    RECT span(int from, int to) const; // a stretch along the bar, full width across

    RECT bar_;
    bool vertical_;
    ScrollBarState state_;
    int begin_ = 0;       // first pixel along the bar
    int end_ = 0;         // one past the last pixel along the bar
    int arrowLength_ = 0; // each arrow button
    int trackBegin_ = 0;  // where the thumb can go (sharing the arrows' frame lines)
    int trackEnd_ = 0;
    int thumbLength_ = 0;
    bool hasThumb_ = false;
    int thumbStart_ = 0;
};

// What the user is doing with the bar, for drawing: the part held down (shown
// pressed while the pointer is over it) and, while the thumb is dragged, where
// the thumb is drawn.
struct ScrollFeedback {
    ScrollPart pressed = ScrollPart::None;
    bool dragging = false;
    int dragThumbStart = 0;
};

// Draws the whole bar. `pageBrush` paints the page areas (COLOR_SCROLLBAR
// unless the parent chose another through WM_CTLCOLOR).
void drawScrollBar(HDC hdc, const ScrollGeometry& geometry, const ScrollFeedback& feedback,
                   HBRUSH pageBrush);

} // namespace user
