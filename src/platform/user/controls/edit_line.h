// Measuring and drawing one line of edit text in the font selected into a DC.
// Tabs advance to the next multiple of `tabWidth` pixels from the line's start,
// as the old edit control expanded them (eight average characters).
#pragma once

#include "platform/windef.h"

#include <string_view>

namespace user {

class EditLine {
  public:
    EditLine(HDC hdc, int tabWidth, std::string_view text)
        : hdc_(hdc), tabWidth_(tabWidth > 0 ? tabWidth : 8), text_(text) {}

    HDC dc() const { return hdc_; }
    int length() const { return static_cast<int>(text_.size()); }
    // The x of the boundary before byte `pos`, from the line's start.
    int xOf(int pos) const;
    int width() const { return xOf(length()); }
    // The boundary nearest to `x`.
    int posAt(int x) const;
    // Draws the bytes [from, to) with the line's start at x0; the DC's colours
    // and background mode are used.
    void draw(int from, int to, int x0, int y) const;

  private:
    int extent(int from, int count) const;
    int nextTab(int x) const { return (x / tabWidth_ + 1) * tabWidth_; }

    HDC hdc_;
    int tabWidth_;
    std::string_view text_;
};

// The DC of a window with a font selected, for measuring outside painting.
class EditMeasureDC {
  public:
    EditMeasureDC(HWND hwnd, HFONT font);
    ~EditMeasureDC();
    EditMeasureDC(const EditMeasureDC&) = delete;
    EditMeasureDC& operator=(const EditMeasureDC&) = delete;
    HDC get() const { return hdc_; }

  private:
    HWND hwnd_;
    HDC hdc_;
    HGDIOBJ oldFont_ = 0;
};

} // namespace user
