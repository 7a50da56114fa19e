// Hooks of the window core for tests and for the stand-in's own parts.
#pragma once

#include "platform/display/display.h"
#include "platform/gdi/surface.h"
#include "platform/windef.h"

namespace user {

// Destroys every window, forgets classes, queue, focus, caret, clipboard;
// re-registers the system classes. Tests call it between runs.
void resetUser();

display::SurfaceId surfaceOf(HWND topLevel);
HWND windowOfSurface(display::SurfaceId id);
// The pixels of a top-level window's client area (after pending paints are done).
const gdi::Surface* windowPixels(HWND topLevel);
// Paints every invalid window now (as if the queue had gone idle) and presents.
void flushPaints();

} // namespace user
