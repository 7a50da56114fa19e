// A white memory bitmap to draw into and read back, for the drawing tests.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <gtest/gtest.h>

namespace drawing_test {

// Owns a memory DC with a bitmap selected into it, so that drawing code can be pointed at dc() and
// its result read back pixel by pixel. The counting helpers and inkBox compare with a background
// the caller names, which has to match the last clear. DrawingTest resets the GDI tables around
// each test; a Canvas local to the test body is destroyed before TearDown runs, while its handles
// still exist.
class Canvas {
  public:
    Canvas(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        clear(RGB(255, 255, 255));
    }
    ~Canvas() {
        // The old bitmap goes back first, because a bitmap should not be deleted while a DC has it
        // selected.
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would delete the same handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
    void clear(COLORREF colour) {
        const HBRUSH b = CreateSolidBrush(colour);
        const HGDIOBJ old = SelectObject(dc_, b);
        PatBlt(dc_, 0, 0, width_, height_, PATCOPY);
        // Puts the DC's own brush back before the temporary one is deleted, so clear leaves the
        // selection unchanged.
        SelectObject(dc_, old);
        DeleteObject(b);
    }
    // Pixels differing from `background` inside a rectangle.
    int countNot(COLORREF background, const RECT& r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != background) ++n;
        return n;
    }
    int countNot(COLORREF background) const {
        return countNot(background, {0, 0, width_, height_});
    }
    // The box around every pixel that differs from `background`; empty when none does.
    RECT inkBox(COLORREF background) const {
        // Starts inside out, so the first ink pixel sets all four sides. A single pixel at (3, 4)
        // gives {3, 4, 4, 5}, with right and bottom exclusive.
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

  private:
    int width_, height_;
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Every drawing test starts from fresh GDI and window tables.
class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gdi::resetGdi();
        user::resetUser();
    }
    void TearDown() override { gdi::resetGdi(); }
};

} // namespace drawing_test
