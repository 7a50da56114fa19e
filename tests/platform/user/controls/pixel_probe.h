// Looking at what a window shows: the colours of its client pixels, pending
// paints done first. Points and rectangles are client coordinates.
#pragma once

#include "script/script.h"

#include <algorithm>
#include <set>

namespace probe {

inline std::set<COLORREF> coloursIn(HWND hwnd, RECT r) {
    std::set<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.insert(script::pixel(hwnd, x, y));
    return out;
}

// The colours of row `y` from x0 to x1, and of column `x` from y0 to y1.
inline std::set<COLORREF> rowColours(HWND hwnd, int y, int x0, int x1) {
    return coloursIn(hwnd, RECT{x0, y, x1, y + 1});
}
inline std::set<COLORREF> columnColours(HWND hwnd, int x, int y0, int y1) {
    return coloursIn(hwnd, RECT{x, y0, x + 1, y1});
}

// The darkest channel value among `colours` (0 black ... 255 white).
inline int darkestChannel(const std::set<COLORREF>& colours) {
    int least = 255;
    for (const COLORREF c : colours)
        least = std::min({least, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
    return least;
}

inline int countColour(HWND hwnd, RECT r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += script::pixel(hwnd, x, y) == colour;
    return n;
}

} // namespace probe
