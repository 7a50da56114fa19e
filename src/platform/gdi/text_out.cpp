// Drawing text: the cell background, then each glyph's coverage blended in
// the text colour, then underline and strike-out.
#include "platform/gdi/raster.h"
#include "platform/gdi/state.h"

#include <algorithm>

namespace gdi {

namespace {

void drawGlyph(const Target& t, const RECT& clip, const Glyph& g, int penX, int baseline,
               std::uint32_t colour) {
    int x0 = penX + g.left;
    int y0 = baseline - g.top;
    RECT box = intersect(clip, RECT{x0, y0, x0 + g.width, y0 + g.rows});
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint8_t* cov = &g.coverage[std::size_t(y - y0) * g.width];
        std::uint32_t* row = &t.pixel(0, y);
        for (int x = box.left; x < box.right; ++x)
            if (unsigned c = cov[x - x0]) blend(row[x], colour, c);
    }
}

} // namespace

// Draws `count` bytes with the pen starting at logical (x, y), y the top of the cell.
bool drawText(DcObject& dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int count,
              const int* dx) {
    if (count < 0 || (count > 0 && !text)) return false;
    RealizedFont& font = dcFont(dc);
    Target t = targetOf(dc);
    if (!t.valid()) return true;
    if ((options & ETO_OPAQUE) && rect)
        fillRect(t, t.toDevice(normalised(rect->left, rect->top, rect->right, rect->bottom)),
                 toPixel(dc.attr.bkColour));
    if (count == 0) return true;

    RECT clip = t.clip;
    if ((options & ETO_CLIPPED) && rect)
        clip = intersect(clip,
                         t.toDevice(normalised(rect->left, rect->top, rect->right, rect->bottom)));
    int penX = clampCoord(0LL + clampCoord(x) + t.ox);
    int top = clampCoord(0LL + clampCoord(y) + t.oy);
    // The text's box: the advances, or the given spacing (then wide enough
    // for the last character's own advance as well).
    long long width = 0;
    long long reach = 0;
    for (int i = 0; i < count; ++i) {
        int own = font.advance(static_cast<unsigned char>(text[i]));
        reach = std::max(reach, width + own);
        width += dx ? dx[i] : own;
    }
    if (dx) width = std::max(width, reach);
    RECT cell = normalised(penX, top, clampCoord(penX + width), top + font.height);
    // Glyphs stay inside the text's cell, so what is drawn is what was measured.
    RECT glyphClip = intersect(clip, cell);
    Target tc = t;
    tc.clip = glyphClip;
    if (dc.attr.bkMode == OPAQUE) fillRect(tc, cell, toPixel(dc.attr.bkColour));
    if (isEmpty(glyphClip)) return true;

    std::uint32_t colour = toPixel(dc.attr.textColour);
    int baseline = top + font.ascent;
    long long pen = penX;
    for (int i = 0; i < count && pen < glyphClip.right; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        int advance = dx ? dx[i] : font.advance(c);
        if (pen + advance + font.height >= glyphClip.left) // cheap skip of far-left glyphs
            drawGlyph(t, glyphClip, font.glyph(c), int(pen), baseline, colour);
        pen += advance;
    }
    int thickness = std::max(1, font.ppem / 14);
    if (font.request.underline) {
        int row = std::min(baseline + 1, top + font.height - thickness);
        fillRect(tc, RECT{cell.left, row, cell.right, row + thickness}, colour);
    }
    if (font.request.strikeOut) {
        int row = baseline - std::max(1, font.ppem * 3 / 10);
        fillRect(tc, RECT{cell.left, row, cell.right, row + thickness}, colour);
    }
    t.surface->markChanged(glyphClip);
    return true;
}

} // namespace gdi

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    return gdi::drawText(*dc, x, y, 0, nullptr, text, count, nullptr) ? TRUE : FALSE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    return gdi::drawText(*dc, x, y, options, rect, text, int(count), dx) ? TRUE : FALSE;
}
