// The mouse tracking of a scroll bar: a press on an arrow or a page area sends
// its step at once and repeats it while the button is held (first after
// kFirstRepeatMs, then every kRepeatMs); a press on the thumb drags it,
// sending SB_THUMBTRACK while it moves and SB_THUMBPOSITION at release. Every
// press ends with SB_ENDSCROLL. All of it runs inside the dispatch of the press,
// in a local message loop with the mouse captured, as the old bar did.
#pragma once

#include "platform/user/controls/scroll_parts.h"
#include "platform/windef.h"

#include <functional>

namespace user {

constexpr DWORD kFirstRepeatMs = 400;
constexpr DWORD kRepeatMs = 50;

struct ScrollTrackTarget {
    // Takes the mouse capture; the mouse messages of the loop come in its client coordinates.
    HWND capture = 0;
    // The bar as it is now (its owner may move the thumb between two steps).
    std::function<ScrollGeometry()> geometry;
    // A client point of `capture` in the coordinates of the bar's rectangle.
    std::function<POINT(POINT)> clientToBar;
    // Sends one scroll message (code, position) to whoever the bar reports to.
    std::function<void(WORD code, int pos)> notify;
    // Draws the bar with the given feedback.
    std::function<void(const ScrollFeedback&)> redraw;
};

// Tracks a left button press at `barPoint` (bar coordinates) until release.
void trackScrollBar(const ScrollTrackTarget& target, POINT barPoint);

// The scroll code that a press on `part` sends (SB_LINEUP ... SB_PAGEDOWN);
// only for the arrows and page areas.
WORD scrollCodeOf(ScrollPart part);

} // namespace user
