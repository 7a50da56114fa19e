// The "Static" control: text labels, icons and plain rectangles.
#pragma once

#include "platform/windef.h"

#include <string>

namespace user {

class StaticControl {
  public:
    explicit StaticControl(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    enum class Kind { Text, Icon, BlackRect, GrayRect, WhiteRect };

    LRESULT onCreate(LPARAM lParam);
    LRESULT onPaint();
    LRESULT onSetText(WPARAM wParam, LPARAM lParam);
    LRESULT onSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT onSetIcon(HICON icon);

    Kind kind() const;
    HBRUSH askParentForColours(HDC hdc) const;
    void paintText(HDC hdc, const RECT& client) const;
    void loadIconNamed(const char* name);
    void repaint() const;

    HWND hwnd_;
    HFONT font_ = 0;
    HICON icon_ = 0;
};

} // namespace user
