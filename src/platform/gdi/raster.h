// Pixel work on a surface: where a DC draws, clipping, fills and blending.
#pragma once

#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstdint>

namespace gdi {

constexpr std::uint32_t toPixel(COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF toColour(std::uint32_t px) {
    return RGB(BYTE(px >> 16), BYTE(px >> 8), BYTE(px));
}

// Coordinates beyond this are cut to it, so that no sum of them can overflow.
constexpr int coordLimit = 1 << 24;
inline int clampCoord(long long v) {
    return int(std::clamp<long long>(v, -coordLimit, coordLimit));
}

inline RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}
inline bool isEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}
inline RECT normalised(int x1, int y1, int x2, int y2) {
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Where a DC's output lands: the surface, the device offset of logical
// (0, 0) and the clip in surface coordinates (inside the surface).
struct Target {
    Surface* surface = nullptr;
    int ox = 0;
    int oy = 0;
    RECT clip;

    bool valid() const { return surface && !isEmpty(clip); }
    RECT toDevice(const RECT& r) const {
        return RECT{clampCoord(0LL + r.left + ox), clampCoord(0LL + r.top + oy),
                    clampCoord(0LL + r.right + ox), clampCoord(0LL + r.bottom + oy)};
    }
    bool contains(int x, int y) const {
        return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
    }
    std::uint32_t& pixel(int x, int y) const {
        return surface->pixels[std::size_t(y) * surface->width + x];
    }
};

Target targetOf(DcObject& dc);
// The surface a DC draws on (a memory DC's bitmap or a window's surface), or null.
Surface* surfaceOf(DcObject& dc);

// Operations on device rectangles, clipped to the target.
void fillRect(const Target& t, const RECT& r, std::uint32_t px);
void xorRect(const Target& t, const RECT& r, std::uint32_t px);

// The raster operations that need no source, on a logical rectangle.
bool isPatternRop(DWORD rop);
void patBlt(DcObject& dc, const RECT& logical, DWORD rop);

// Coverage 0..255 of `px` over the pixel.
inline void blend(std::uint32_t& dst, std::uint32_t px, unsigned coverage) {
    if (coverage >= 255) {
        dst = px;
        return;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned d = (dst >> shift) & 0xFF;
        unsigned s = (px >> shift) & 0xFF;
        unsigned v = (d * (255 - coverage) + s * coverage + 127) / 255;
        out |= v << shift;
    }
    dst = out;
}

} // namespace gdi
