/*
 * Works out where the parts of a scroll bar lie, which part a point hits, and how the bar is
 * drawn. The ScrollGeometry constructor derives the arrow, track and thumb measures from the bar's
 * rectangle and state; hit testing, part rectangles and drawing all read those same measures, so
 * they agree. Thumb pixels and scroll positions convert both ways through scaleRounded(). While a
 * thumb is dragged, drawing takes its place from the feedback instead of the state's position.
 */
#include "platform/user/controls/scroll_parts.h"

#include "platform/user/paint3d.h"
#include "platform/user/user.h"

#include <algorithm>
#include <cstdint>

namespace user {

namespace {

// a * b / c rounded to the nearest, without overflow for 16-bit ranges.
int scaleRounded(int a, int b, int c) {
    if (c == 0) return 0;
    // The product is taken in 64 bits. Division truncates toward zero, so the half added takes the
    // sign of the product: 7 * 3 / 2 is (21 + 1) / 2 = 11.
    const std::int64_t n = std::int64_t(a) * b;
    const std::int64_t half = (c > 0 ? c : -c) / 2;
    return static_cast<int>((n >= 0 ? n + half : n - half) / c);
}

// Directions of paint3d's drawArrow.
enum ArrowDirection { ArrowUp = 0, ArrowDown = 1, ArrowLeft = 2, ArrowRight = 3 };

// Inverted rectangles count as empty too; shrinking a very small bar or button by its frame can
// produce them.
bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// An arrow button: black frame, raised face (sunken while held), the arrow.
void drawArrowButton(HDC hdc, const RECT& r, int direction, bool pressed, bool enabled) {
    if (isEmpty(r)) return;
    drawFrame(hdc, r, GetSysColor(COLOR_WINDOWFRAME));
    RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (isEmpty(face)) return;
    fillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    RECT glyph = face;
    if (pressed) {
        // Held down: a shadow line along the top and the left, the arrow one pixel on.
        fillSolid(hdc, RECT{face.left, face.top, face.right, face.top + 1},
                  GetSysColor(COLOR_BTNSHADOW));
        fillSolid(hdc, RECT{face.left, face.top, face.left + 1, face.bottom},
                  GetSysColor(COLOR_BTNSHADOW));
        OffsetRect(&glyph, 1, 1);
    } else {
        drawBevel(hdc, face, true);
        // The 3.1 buttons have a second shadow line inside the first.
        RECT inner{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
        // The second line is left out where the inner face is 6 pixels or less either way.
        if (!isEmpty(inner) && inner.right - inner.left > 6 && inner.bottom - inner.top > 6) {
            fillSolid(hdc, RECT{inner.left, inner.bottom - 1, inner.right, inner.bottom},
                      GetSysColor(COLOR_BTNSHADOW));
            fillSolid(hdc, RECT{inner.right - 1, inner.top, inner.right, inner.bottom},
                      GetSysColor(COLOR_BTNSHADOW));
        }
    }
    drawArrow(hdc, glyph, direction, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void drawThumb(HDC hdc, const RECT& r) {
    if (isEmpty(r)) return;
    drawFrame(hdc, r, GetSysColor(COLOR_WINDOWFRAME));
    RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (isEmpty(face)) return;
    fillSolid(hdc, face, GetSysColor(COLOR_BTNFACE));
    drawBevel(hdc, face, true);
}

} // namespace

// The order matters: the track needs the arrow length, hasThumb_ needs the track and the thumb
// length, and thumbStartFor() needs all of these. A bar from 0 to 100 with arrows of 16 has its
// track from 15 to 85.
ScrollGeometry::ScrollGeometry(const RECT& bar, bool vertical, const ScrollBarState& state)
    : bar_(bar), vertical_(vertical), state_(state) {
    begin_ = vertical ? bar.top : bar.left;
    end_ = std::max(begin_, vertical ? bar.bottom : bar.right);
    const int length = end_ - begin_;
    // On a short bar the arrows shrink to half the length each: 20 pixels with a metric of 16 give
    // two arrows of 10.
    arrowLength_ = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), length / 2);
    // The thumb shares the frame lines of the arrows next to it, as in 3.1.
    trackBegin_ = begin_ + std::max(0, arrowLength_ - 1);
    trackEnd_ = std::max(trackBegin_, end_ - std::max(0, arrowLength_ - 1));
    thumbLength_ = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    // There is no thumb on a disabled bar, with an empty range, or where the track is shorter than
    // the thumb.
    hasThumb_ = state.enabled && state.maxPos > state.minPos &&
                trackEnd_ - trackBegin_ >= thumbLength_ && thumbLength_ > 0;
    thumbStart_ = hasThumb_ ? thumbStartFor(state.pos) : trackBegin_;
}

// The thumb's start can travel the track less the thumb's own length. With a track from 15 to 85,
// a thumb of 16 and a range of 0 to 100, the room is 54, so position 50 gives 15 + 27 = 42.
int ScrollGeometry::thumbStartFor(int pos) const {
    const int range = state_.maxPos - state_.minPos;
    if (range <= 0) return trackBegin_;
    const int p = std::clamp(pos, state_.minPos, state_.maxPos) - state_.minPos;
    return trackBegin_ + scaleRounded(p, trackEnd_ - trackBegin_ - thumbLength_, range);
}

// The inverse of thumbStartFor(), exact only as far as pixels allow. With a room of 54 for a range
// of 0 to 100, position 1 puts the thumb one pixel along, and that pixel reads back as position 2.
int ScrollGeometry::positionForThumbStart(int start) const {
    const int room = trackEnd_ - trackBegin_ - thumbLength_;
    if (room <= 0) return state_.minPos;
    const int offset = clampThumbStart(start) - trackBegin_;
    return state_.minPos + scaleRounded(offset, state_.maxPos - state_.minPos, room);
}

int ScrollGeometry::clampThumbStart(int start) const {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires, when the thumb is longer than the track.
    return std::clamp(start, trackBegin_, std::max(trackBegin_, trackEnd_ - thumbLength_));
}

RECT ScrollGeometry::span(int from, int to) const {
    // A reversed stretch becomes an empty rectangle at `from`.
    if (to < from) to = from;
    return vertical_ ? RECT{bar_.left, from, bar_.right, to}
                     : RECT{from, bar_.top, to, bar_.bottom};
}

// The arrows are tested before the thumb because the two overlap by one pixel at either end of the
// track. With arrows of 16 on a bar from 0, a thumb at its first place starts at 15, yet pixel 15
// still belongs to LineUp.
ScrollPart ScrollGeometry::partAt(POINT p) const {
    if (!PtInRect(&bar_, p)) return ScrollPart::None;
    const int a = along(p);
    if (a < begin_ + arrowLength_) return ScrollPart::LineUp;
    if (a >= end_ - arrowLength_) return ScrollPart::LineDown;
    if (hasThumb_) {
        if (a < thumbStart_) return ScrollPart::PageUp;
        if (a < thumbStart_ + thumbLength_) return ScrollPart::Thumb;
        return ScrollPart::PageDown;
    }
    if (state_.enabled && state_.maxPos > state_.minPos) {
        // No room for a thumb: the halves of the page area still page.
        return a < (begin_ + end_) / 2 ? ScrollPart::PageUp : ScrollPart::PageDown;
    }
    return ScrollPart::None;
}

RECT ScrollGeometry::partRect(ScrollPart part) const {
    return partRectWithThumbAt(part, thumbStart_);
}

// Takes the thumb's start as an argument so that a dragged thumb and the page areas beside it can
// be worked out for a place other than the state's position.
RECT ScrollGeometry::partRectWithThumbAt(ScrollPart part, int thumbStart) const {
    const int pageBegin = begin_ + arrowLength_;
    const int pageEnd = end_ - arrowLength_;
    const int middle = (begin_ + end_) / 2;
    switch (part) {
    case ScrollPart::LineUp: return span(begin_, pageBegin);
    case ScrollPart::LineDown: return span(pageEnd, end_);
    case ScrollPart::Thumb:
        return hasThumb_ ? span(thumbStart, thumbStart + thumbLength_) : span(0, 0);
    case ScrollPart::PageUp:
        // A thumb at the start of the track begins one pixel inside the arrow; the max then makes
        // this area empty instead of reversed. Without a thumb the areas meet at the same middle
        // that partAt() uses.
        return span(pageBegin, hasThumb_ ? std::max(pageBegin, thumbStart) : middle);
    case ScrollPart::PageDown:
        return span(hasThumb_ ? std::min(pageEnd, thumbStart + thumbLength_) : middle, pageEnd);
    case ScrollPart::None: break;
    }
    return span(0, 0);
}

// Paints from the back to the front: shaft, held page area, arrows, then the thumb, which must
// come last because its frame lies over the arrows' edge lines at the ends of the track.
void drawScrollBar(HDC hdc, const ScrollGeometry& g, const ScrollFeedback& feedback,
                   HBRUSH pageBrush) {
    const RECT& bar = g.bar();
    if (isEmpty(bar)) return;
    const bool enabled = g.state().enabled;
    // The dragged start is used as it comes, without clamping here.
    const int thumbStart = feedback.dragging ? feedback.dragThumbStart : g.thumbStart();

    // The page area: the brush between two black lines along the bar.
    const RECT up = g.partRect(ScrollPart::LineUp);
    const RECT down = g.partRect(ScrollPart::LineDown);
    RECT shaft = g.vertical() ? RECT{bar.left, up.bottom, bar.right, down.top}
                              : RECT{up.right, bar.top, down.left, bar.bottom};
    if (!isEmpty(shaft)) {
        const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        RECT inside = shaft;
        if (g.vertical()) {
            fillSolid(hdc, RECT{shaft.left, shaft.top, shaft.left + 1, shaft.bottom}, frame);
            fillSolid(hdc, RECT{shaft.right - 1, shaft.top, shaft.right, shaft.bottom}, frame);
            InflateRect(&inside, -1, 0);
        } else {
            fillSolid(hdc, RECT{shaft.left, shaft.top, shaft.right, shaft.top + 1}, frame);
            fillSolid(hdc, RECT{shaft.left, shaft.bottom - 1, shaft.right, shaft.bottom}, frame);
            InflateRect(&inside, 0, -1);
        }
        if (!isEmpty(inside)) {
            if (pageBrush)
                FillRect(hdc, &inside, pageBrush);
            else
                fillSolid(hdc, inside, GetSysColor(COLOR_SCROLLBAR));
            // A page area held down shows inverted, as the old bar did.
            if (feedback.pressed == ScrollPart::PageUp ||
                feedback.pressed == ScrollPart::PageDown) {
                RECT held = g.partRectWithThumbAt(feedback.pressed, thumbStart);
                // The part's rectangle spans the full thickness of the bar; cutting it to `inside`
                // keeps the two frame lines from being inverted. An empty page area inverts
                // nothing.
                if (IntersectRect(&held, &held, &inside)) InvertRect(hdc, &held);
            }
        }
    }

    drawArrowButton(hdc, up, g.vertical() ? ArrowUp : ArrowLeft,
                    feedback.pressed == ScrollPart::LineUp, enabled);
    drawArrowButton(hdc, down, g.vertical() ? ArrowDown : ArrowRight,
                    feedback.pressed == ScrollPart::LineDown, enabled);
    if (g.hasThumb()) drawThumb(hdc, g.partRectWithThumbAt(ScrollPart::Thumb, thumbStart));
}

} // namespace user
