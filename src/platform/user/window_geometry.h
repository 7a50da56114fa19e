// Where a window lies: on the screen, in its top-level window's surface, and
// whether it and its ancestors are shown and enabled. Internal to the core.
#pragma once

#include "platform/user/core_state.h"

namespace user {

Window* topLevelOf(Window* w);
HWND topLevelOf(HWND hwnd);
// True when `hwnd` is `ancestor` or lies below it.
bool isSelfOrDescendant(HWND ancestor, HWND hwnd);
bool isVisibleTree(const Window* w); // the window and every ancestor have WS_VISIBLE
bool isEnabledTree(const Window* w); // neither the window nor an ancestor is disabled

POINT clientOriginOnScreen(const Window* w);
POINT windowOriginOnScreen(const Window* w);
// Client and window rectangles in screen coordinates.
RECT clientRectOnScreen(const Window* w);
RECT windowRectOnScreen(const Window* w);

// A window's place in its top-level window's surface: the origin (of the client
// area or of the window rectangle) and the visible part, in surface coordinates.
struct Placement {
    Window* top = nullptr;
    POINT origin;
    RECT clip; // empty when the window cannot be seen (a hidden child)
};
bool clientPlacement(Window* w, Placement* p);
bool windowPlacement(Window* w, Placement* p);

inline int rectWidth(const RECT& r) {
    return r.right - r.left;
}
inline int rectHeight(const RECT& r) {
    return r.bottom - r.top;
}
RECT intersect(const RECT& a, const RECT& b);
RECT unite(const RECT& a, const RECT& b);
bool isEmpty(const RECT& r);
RECT offset(RECT r, int dx, int dy);

} // namespace user
