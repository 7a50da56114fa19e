// Icon images as PNG files with their alpha channel, and icons enlarged or
// reduced without smoothing, as the icon theme of a desktop takes them.
#pragma once

#include "platform/gdi/surface.h"

namespace gdi {

// Writes 0xAARRGGBB pixels as an RGBA PNG file; false when it cannot.
bool writeIconPng(const IconImage& icon, const char* path);

// The icon at `size` x `size`: each pixel of the result takes the source
// pixel under its centre (no blending, so the edges stay hard).
IconImage resizedIcon(const IconImage& icon, int size);

} // namespace gdi
