// Invalidation, the order of WM_PAINT, device contexts bound to surfaces and
// presenting them. Internal to the core.
#pragma once

#include "platform/user/core_state.h"

namespace user {

// Adds `clientRect` (client coordinates; null: the whole client area) to the
// update rectangle of `w`, of the parts of its descendants it covers and of the
// siblings above it that it overlaps. Hidden windows take no invalidation.
void invalidateWindow(Window* w, const RECT* clientRect, bool erase);
// The whole window, its frame included.
void invalidateWindowFrame(Window* w);
// The frame of a child window alone (its own scroll bars, say): painted with
// the next WM_PAINT by WM_NCPAINT, the client area left as it is.
void invalidateNonClient(Window* w);
// Repaints the part of the parent (and of the siblings) that `rectInParent` covers.
void invalidateParentArea(Window* w, const RECT& rectInParent);
// Forgets the update state of a window and its descendants (hidden or destroyed).
void validateTree(Window* w);
void setUpdate(Window* w, const RECT& update, bool ncDirty);
void clearUpdate(Window* w);
// The window WM_PAINT goes to next: parents first, siblings bottom of the z-order first.
HWND nextPaintWindow(HWND filter);

// Top-level surfaces: made, fitted to the client size, shown on screen.
void createSurfaceFor(Window* w);
void syncSurface(Window* w);
void destroySurfaceFor(Window* w);
// Hands every changed surface to the backend (with the caret drawn in) and
// notes the frame when anything was presented.
void presentDirty();
// The same for what was just drawn at once (outside a paint, or by
// UpdateWindow): at once, except where the backend presents whole windows and
// the last frame is less than a frame interval old; the surface then stays
// changed for the next poll, wait or present.
void presentDrawnNow();
// True when the queue may hand out WM_PAINT and present while the program
// polls: the backend paces no frames, or one frame interval has passed since
// the last frame was presented.
bool frameDue();
// Binds the own DCs of `w` and its descendants to their current place.
void rebindOwnDCs(Window* w);
void createOwnDC(Window* w);
// A DC of the client area clipped to `clipClient` (client coordinates) or to the
// whole client area; own DCs keep their objects, others start fresh.
HDC clientDC(HWND hwnd, const RECT* clipClient);
void releaseClientDC(HWND hwnd, HDC hdc);

} // namespace user
