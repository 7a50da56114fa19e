// The stand-in's own drawing surfaces and the hooks through which the window
// system binds device contexts to them. Not an old platform interface.
#pragma once

#include "platform/windef.h"

#include <cstdint>
#include <vector>

namespace gdi {

// Pixels are 0x00RRGGBB, row after row.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool dirty = false; // set by every drawing call; cleared by whoever presents it
    // What was drawn since `dirty` was last cleared: up to kChangedParts
    // rectangles (surface coordinates) that together cover it. Dirty with no
    // part recorded means the whole surface.
    static constexpr int kChangedParts = 4;
    RECT changed[kChangedParts] = {};
    int changedCount = 0;
    // Counts the drawings: whoever holds a DC can tell whether it drew.
    std::uint64_t drawings = 0;

    void resize(int w, int h, std::uint32_t fill = 0x00FFFFFF);
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    // Records that `r` was drawn (clipped to the surface) and sets `dirty`.
    void markChanged(const RECT& r);
    // Clears `dirty` and the parts.
    void clearChanged();
};

// A display context drawing into `surface`, with the logical origin at
// (originX, originY) of the surface and output clipped to `clip` (surface coordinates).
HDC createSurfaceDC(Surface* surface, int originX, int originY, RECT clip);
// Re-targets an existing DC (own DCs of CS_OWNDC windows keep their selected objects).
void bindSurfaceDC(HDC hdc, Surface* surface, int originX, int originY, RECT clip);
// Resets the selected objects and attributes of a DC to the defaults (for a fresh GetDC).
void resetDCState(HDC hdc);

// Icons: 32-bit images with an alpha channel (0xAARRGGBB).
HICON createIcon(int width, int height, const std::uint32_t* argb);
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};
const IconImage* iconImage(HICON icon);
void destroyIcon(HICON icon);
// Draws an icon with its alpha channel at (x, y) of a DC (DrawIcon of the window system).
void drawIconImage(HDC hdc, int x, int y, HICON icon);

// The cell height (cy) and average character width (cx) of the font selected
// into hdc, as GetTextMetrics gives them: what the window system's controls
// lay out by, without the measurement of every character that
// tmMaxCharWidth costs.
BOOL textCell(HDC hdc, SIZE* cell);

// Colour of a brush (solid brushes and stock brushes); false for a null brush or no brush.
bool brushColour(HBRUSH brush, COLORREF* colour);

// Writes a surface (or a part of it) as a PNG file.
bool writePng(const Surface& surface, const char* path);

// Resets all GDI tables (tests).
void resetGdi();

} // namespace gdi
