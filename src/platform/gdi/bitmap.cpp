// Bitmaps for memory DCs and block transfers between DCs.
#include "platform/gdi/raster.h"
#include "platform/gdi/state.h"

#include <vector>

namespace gdi {

namespace {

// A bitmap has to pass both limits, so the side limit alone is not enough: 8192 by 4096 is exactly
// 32 << 20 pixels and is accepted, while 8192 by 8192 is refused for its area.
constexpr int largestBitmapSide = 8192;
constexpr long long largestBitmapPixels = 32LL << 20;

// Only the low 24 bits of a result may be set. Inverting black gives 0xFFFFFFFF, which the mask
// brings back to 0x00FFFFFF.
std::uint32_t combine(DWORD rop, std::uint32_t src, std::uint32_t dst) {
    switch (rop) {
    case SRCCOPY: return src;
    case SRCPAINT: return src | dst;
    case SRCAND: return src & dst;
    case SRCINVERT: return (src ^ dst) & 0x00FFFFFF;
    case NOTSRCCOPY: return ~src & 0x00FFFFFF;
    default: return dst;
    }
}

// Must name the same codes as the cases of combine(), whose default leaves the destination as it
// was; a code added in one place only would fail or draw nothing.
bool isSourceRop(DWORD rop) {
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT ||
           rop == NOTSRCCOPY;
}

} // namespace

} // namespace gdi

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    // A null DC is accepted, but a handle that names no DC is refused.
    if (hdc && !gdi::findDc(hdc)) return 0;
    if (width < 0 || height < 0 || width > gdi::largestBitmapSide ||
        height > gdi::largestBitmapSide || 1LL * width * height > gdi::largestBitmapPixels)
        return 0;
    gdi::BitmapObject bm;
    // An empty size gives the smallest bitmap, as the old call did.
    bm.surface.resize(std::max(1, width), std::max(1, height), 0x000000);
    bm.surface.dirty = false;
    return gdi::objects().add(gdi::Object{false, false, 0, std::move(bm)});
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    gdi::DcObject* d = gdi::findDc(dst);
    if (!d) return FALSE;
    // Pattern codes are handed on before the source is looked up, so such a call works with a null
    // source DC.
    if (gdi::isPatternRop(rop)) return PatBlt(dst, x, y, width, height, rop);
    gdi::DcObject* s = gdi::findDc(src);
    if (!s || !gdi::isSourceRop(rop)) return FALSE;
    gdi::Target dt = gdi::targetOf(*d);
    gdi::Target st = gdi::targetOf(*s);
    if (!dt.valid() || !st.surface) return TRUE;
    // A negative extent becomes 0 and so transfers nothing.
    width = std::clamp(width, 0, gdi::coordLimit);
    height = std::clamp(height, 0, gdi::coordLimit);
    RECT dr =
        dt.toDevice(RECT{gdi::clampCoord(x), gdi::clampCoord(y), gdi::clampCoord(0LL + x + width),
                         gdi::clampCoord(0LL + y + height)});
    // Offset from a destination pixel to its source pixel.
    long long offX = 0LL + gdi::clampCoord(srcX) + st.ox - dr.left;
    long long offY = 0LL + gdi::clampCoord(srcY) + st.oy - dr.top;
    // Only pixels whose source lies on the source surface are transferred.
    RECT srcBounds{gdi::clampCoord(-offX), gdi::clampCoord(-offY),
                   gdi::clampCoord(st.surface->width - offX),
                   gdi::clampCoord(st.surface->height - offY)};
    // The bounds are in destination coordinates. With no origins, x = 10 and srcX = 3 give offX =
    // -7: destination column 10 reads source column 3, and columns left of 7 drop out because they
    // would need a negative source column. After this cut each index into the source is in range.
    RECT c = gdi::intersect(gdi::intersect(dr, dt.clip), srcBounds);
    if (gdi::isEmpty(c)) return TRUE;
    const gdi::Surface& ss = *st.surface;
    // Copy the source first: source and destination may be the same surface.
    int w = c.right - c.left;
    // The copy is packed with a stride of w, so row yy starts at (yy - c.top) * w whatever the
    // width of the source surface.
    std::vector<std::uint32_t> rows(std::size_t(w) * (c.bottom - c.top));
    for (int yy = c.top; yy < c.bottom; ++yy) {
        const std::uint32_t* from = &ss.pixels[std::size_t(yy + offY) * ss.width + (c.left + offX)];
        std::copy(from, from + w, rows.begin() + std::ptrdiff_t(yy - c.top) * w);
    }
    for (int yy = c.top; yy < c.bottom; ++yy) {
        std::uint32_t* to = &dt.pixel(c.left, yy);
        const std::uint32_t* from = &rows[std::size_t(yy - c.top) * w];
        for (int i = 0; i < w; ++i)
            to[i] = gdi::combine(rop, from[i], to[i]);
    }
    dt.surface->markChanged(c);
    return TRUE;
}
