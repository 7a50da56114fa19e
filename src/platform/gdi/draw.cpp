// Filling, lines, rectangles and single pixels.
#include "platform/gdi/raster.h"
#include "platform/gdi/state.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace gdi {

namespace {

const BrushObject* dcBrush(DcObject& dc) {
    return objects().getAny<BrushObject>(dc.attr.brush);
}
const PenObject* dcPen(DcObject& dc) {
    return objects().getAny<PenObject>(dc.attr.pen);
}

// Plots the n-th pixel of a line with the DC's pen (dotted pens leave every
// other pixel to the background mode).
void plot(const Target& t, const DcObject& dc, const PenObject& pen, int x, int y, long n) {
    // Pixels outside are skipped, but the caller has already counted them in n, so a dotted line
    // does not shift its pattern where it enters the clip.
    if (!t.contains(x, y)) return;
    // Dotted pens draw pixels 0, 2, 4 and so on in the pen colour; the odd ones take the
    // background colour in OPAQUE mode and otherwise keep what was there.
    if (pen.style == PS_SOLID || n % 2 == 0)
        t.pixel(x, y) = toPixel(pen.colour);
    else if (dc.attr.bkMode == OPAQUE)
        t.pixel(x, y) = toPixel(dc.attr.bkColour);
}

// Cuts a line far longer than any surface to the part near the clip, so
// that walking it stays cheap; ordinary lines are walked whole.
bool shortenLine(const RECT& clip, long long& x0, long long& y0, long long& x1, long long& y1) {
    constexpr long long walkLimit = 1 << 15;
    if (std::llabs(x1 - x0) <= walkLimit && std::llabs(y1 - y0) <= walkLimit) return true;
    double t0 = 0, t1 = 1;
    double dx = double(x1 - x0), dy = double(y1 - y0);
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(x0 - (clip.left - 1)), double(clip.right - x0),
                         double(y0 - (clip.top - 1)), double(clip.bottom - y0)};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this edge, so it is either outside for its whole length or not
        // limited by the edge at all.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double r = q[i] / p[i];
        // A negative p means the line enters across this edge and raises t0; a positive one means
        // it leaves and lowers t1.
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
    long long nx0 = x0 + std::llround(t0 * dx), ny0 = y0 + std::llround(t0 * dy);
    long long nx1 = x0 + std::llround(t1 * dx), ny1 = y0 + std::llround(t1 * dy);
    // The end goes one pixel further in the direction of travel because drawLine() leaves its end
    // point out. For a level line from x = 0 to 100000 and a clip from 0 to 100, t1 is 0.001 and
    // the new end is 101.
    x0 = nx0, y0 = ny0, x1 = nx1 + (dx > 0) - (dx < 0), y1 = ny1 + (dy > 0) - (dy < 0);
    return true;
}

// Bresenham from (x0, y0) up to, not including, (x1, y1); device coordinates.
void drawLine(const Target& t, const DcObject& dc, const PenObject& pen, int ax, int ay, int bx,
              int by) {
    if (!t.valid() || pen.style == PS_NULL) return;
    long long x0 = ax, y0 = ay, x1 = bx, y1 = by;
    if (!shortenLine(t.clip, x0, y0, x1, y1)) return;
    // Must be taken before the walk, which moves x0 and y0. The + 1 turns the last column and row
    // into the exclusive edges of a RECT.
    const RECT walked =
        intersect(t.clip, RECT{int(std::min(x0, x1)), int(std::min(y0, y1)),
                               int(std::max(x0, x1)) + 1, int(std::max(y0, y1)) + 1});
    long long dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so err weighs both axes in one sum. From (0, 0) to (4, 2) it starts at
    // 4 - 2 = 2, and the walk plots (0, 0), (1, 1), (2, 1) and (3, 2).
    long long err = dx + dy;
    long n = 0;
    // Each pass moves at least one axis by one pixel, so the sum of both distances is enough to
    // reach the end.
    const long steps = long(dx - dy); // bound of the walk
    while ((x0 != x1 || y0 != y1) && n <= steps) {
        plot(t, dc, pen, int(x0), int(y0), n++);
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    t.surface->markChanged(walked);
}

} // namespace

// Only the brush's plain colour is used. With a null brush the two brush codes leave the surface
// unchanged, while the other three need no brush.
void patBlt(DcObject& dc, const RECT& logical, DWORD rop) {
    Target t = targetOf(dc);
    if (!t.valid()) return;
    RECT r = t.toDevice(logical);
    const BrushObject* brush = dcBrush(dc);
    switch (rop) {
    case PATCOPY:
        if (brush && !brush->null) fillRect(t, r, toPixel(brush->colour));
        break;
    case PATINVERT:
        if (brush && !brush->null) xorRect(t, r, toPixel(brush->colour));
        break;
    case DSTINVERT: xorRect(t, r, 0x00FFFFFF); break;
    case BLACKNESS: fillRect(t, r, 0x000000); break;
    case WHITENESS: fillRect(t, r, 0xFFFFFF); break;
    default: break;
    }
}

// Must list the same codes as the switch in patBlt(). BitBlt() also relies on it to decide whether
// a source DC is needed.
bool isPatternRop(DWORD rop) {
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS ||
           rop == WHITENESS;
}

} // namespace gdi

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !gdi::isPatternRop(rop)) return FALSE;
    gdi::patBlt(*dc,
                gdi::normalised(gdi::clampCoord(x), gdi::clampCoord(y),
                                gdi::clampCoord(0LL + x + width),
                                gdi::clampCoord(0LL + y + height)),
                rop);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    gdi::Target t = gdi::targetOf(*dc);
    if (!t.valid()) return TRUE;
    RECT r = t.toDevice(gdi::normalised(gdi::clampCoord(left), gdi::clampCoord(top),
                                        gdi::clampCoord(right), gdi::clampCoord(bottom)));
    const gdi::PenObject* pen = gdi::dcPen(*dc);
    const gdi::BrushObject* brush = gdi::dcBrush(*dc);
    RECT inside = r;
    if (pen && pen->style != PS_NULL) {
        // The outline lies on the rectangle's edge pixels; the right and
        // bottom edges are the last columns and rows inside it.
        int w = std::min(pen->width, std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 2));
        // The width was limited to half the shorter side, but at least 1: a pen of 5 on a 20 by 6
        // rectangle gives min(5, 3) = 3, so the top and bottom bands just meet.
        if (pen->style == PS_SOLID) {
            std::uint32_t px = gdi::toPixel(pen->colour);
            gdi::fillRect(t, RECT{r.left, r.top, r.right, r.top + w}, px);
            gdi::fillRect(t, RECT{r.left, r.bottom - w, r.right, r.bottom}, px);
            // The side bands run only between the top and bottom ones, which already cover the
            // corners.
            gdi::fillRect(t, RECT{r.left, r.top + w, r.left + w, r.bottom - w}, px);
            gdi::fillRect(t, RECT{r.right - w, r.top + w, r.right, r.bottom - w}, px);
        } else {
            // The four lines go round in order, each leaving out its end pixel, which the next one
            // plots as its first. The dot count starts again at each corner.
            gdi::drawLine(t, *dc, *pen, r.left, r.top, r.right - 1, r.top);
            gdi::drawLine(t, *dc, *pen, r.right - 1, r.top, r.right - 1, r.bottom - 1);
            gdi::drawLine(t, *dc, *pen, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
            gdi::drawLine(t, *dc, *pen, r.left, r.bottom - 1, r.left, r.top);
        }
        inside = RECT{r.left + w, r.top + w, r.right - w, r.bottom - w};
    } else {
        // Without an outline the figure is one pixel smaller each way.
        inside = RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    }
    if (brush && !brush->null) gdi::fillRect(t, inside, gdi::toPixel(brush->colour));
    return TRUE;
}

DWORD MoveTo(HDC hdc, int x, int y) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    return gdi::packPoint(
        std::exchange(dc->attr.position, POINT{gdi::clampCoord(x), gdi::clampCoord(y)}));
}

BOOL LineTo(HDC hdc, int x, int y) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    POINT from = dc->attr.position;
    POINT to{gdi::clampCoord(x), gdi::clampCoord(y)};
    // The position is kept in logical coordinates and moves even when nothing can be drawn. The
    // end pixel is left out, so a following LineTo() plots it as its own first pixel.
    dc->attr.position = to;
    const gdi::PenObject* pen = gdi::dcPen(*dc);
    gdi::Target t = gdi::targetOf(*dc);
    if (pen) gdi::drawLine(t, *dc, *pen, from.x + t.ox, from.y + t.oy, to.x + t.ox, to.y + t.oy);
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return CLR_INVALID;
    gdi::Target t = gdi::targetOf(*dc);
    // The sums are made in 64 bits because x and y can be any int and adding the origin could
    // overflow.
    long long dx = 0LL + x + t.ox, dy = 0LL + y + t.oy;
    // A pixel that cannot be reached gives CLR_INVALID and leaves the surface unmarked.
    if (!t.valid() || !t.contains(gdi::clampCoord(dx), gdi::clampCoord(dy))) return CLR_INVALID;
    t.pixel(int(dx), int(dy)) = gdi::toPixel(colour);
    t.surface->markChanged(RECT{int(dx), int(dy), int(dx) + 1, int(dy) + 1});
    return colour & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return CLR_INVALID;
    gdi::Target t = gdi::targetOf(*dc);
    long long dx = 0LL + x + t.ox, dy = 0LL + y + t.oy;
    if (!t.valid() || !t.contains(gdi::clampCoord(dx), gdi::clampCoord(dy))) return CLR_INVALID;
    // The surface holds pixels in the form toPixel() gives, so reading has to convert back to a
    // COLORREF.
    return gdi::toColour(t.pixel(int(dx), int(dy)));
}
