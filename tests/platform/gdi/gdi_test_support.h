// Shared pieces of the graphics tests: a clean table per test and a surface
// with a DC drawing into it.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace gditest {

class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override { gdi::resetGdi(); }
    void TearDown() override { gdi::resetGdi(); }
};

// A surface of the given size, white, with a DC on it (origin 0, whole surface visible).
struct Canvas {
    gdi::Surface surface;
    HDC dc = 0;

    Canvas(int w, int h, int originX = 0, int originY = 0) {
        surface.resize(w, h, 0xFFFFFF);
        dc = gdi::createSurfaceDC(&surface, originX, originY, RECT{0, 0, w, h});
    }
    ~Canvas() { DeleteDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::uint32_t px(int x, int y) const { return surface.at(x, y); }
    // The box around every pixel that differs from `background`; empty when none does.
    RECT inked(std::uint32_t background = 0xFFFFFF) const {
        RECT r{surface.width, surface.height, 0, 0};
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.at(x, y) != background) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
    int countDifferent(std::uint32_t background = 0xFFFFFF) const {
        int n = 0;
        for (std::uint32_t p : surface.pixels)
            n += p != background;
        return n;
    }
};

inline bool isEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace gditest
