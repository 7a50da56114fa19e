/*
 * Works out where a device context draws and fills or inverts rectangles there. targetOf gathers
 * the surface, origin and clip into a Target; the rectangle calls cut to that clip, write pixels
 * and report the changed area to the surface.
 */
#include "platform/gdi/raster.h"

#include "platform/gdi/state.h"

namespace gdi {

// Negative sizes become 0, giving an empty surface. The recorded changes are dropped because dirty
// now covers them all.
void Surface::resize(int w, int h, std::uint32_t fill) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(std::size_t(width) * std::size_t(height), fill & 0x00FFFFFF);
    changedCount = 0;
    ++drawings;
    dirty = true; // the whole surface
}

Surface* surfaceOf(DcObject& dc) {
    if (!dc.memory) return dc.surface;
    // The 1x1 bitmap that memory DCs start with is shared; it takes no drawing.
    if (dc.bitmap == defaultBitmapHandle) return nullptr;
    // getAny, so a bitmap deleted while selected can still be drawn on.
    auto* bm = objects().getAny<BitmapObject>(dc.bitmap);
    return bm ? &bm->surface : nullptr;
}

Target targetOf(DcObject& dc) {
    Target t;
    t.surface = surfaceOf(dc);
    t.ox = dc.baseX + dc.attr.viewportOrg.x;
    t.oy = dc.baseY + dc.attr.viewportOrg.y;
    if (!t.surface) return t;
    RECT bounds{0, 0, t.surface->width, t.surface->height};
    // A window's surface is also limited to its visible part; a memory DC has the whole bitmap.
    t.clip = dc.memory ? bounds : intersect(bounds, dc.baseClip);
    if (dc.attr.hasClip) t.clip = intersect(t.clip, dc.attr.clip);
    return t;
}

void fillRect(const Target& t, const RECT& r, std::uint32_t px) {
    if (!t.surface) return;
    RECT c = intersect(r, t.clip);
    if (isEmpty(c)) return;
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* row = &t.pixel(0, y);
        std::fill(row + c.left, row + c.right, px);
    }
    t.surface->markChanged(c);
}

// Applying the same value twice restores the pixels: 0x00FF00 with 0xFFFFFF gives 0xFF00FF, then
// 0x00FF00 again.
void xorRect(const Target& t, const RECT& r, std::uint32_t px) {
    if (!t.surface) return;
    RECT c = intersect(r, t.clip);
    if (isEmpty(c)) return;
    for (int y = c.top; y < c.bottom; ++y) {
        std::uint32_t* row = &t.pixel(0, y);
        for (int x = c.left; x < c.right; ++x)
            row[x] = (row[x] ^ px) & 0x00FFFFFF;
    }
    t.surface->markChanged(c);
}

} // namespace gdi
