// The "Static" control: text labels, icons and plain rectangles.
#pragma once

#include "platform/user/controls/label_control.h"

namespace user {

class StaticControl : private LabelControl {
  public:
    explicit StaticControl(HWND hwnd) : LabelControl(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    enum class Kind { Text, Icon, BlackRect, GrayRect, WhiteRect };

    LRESULT onCreate(LPARAM lParam);
    LRESULT onPaint();
    LRESULT onSetText(WPARAM wParam, LPARAM lParam); // an icon control also loads the icon named
    LRESULT onSetIcon(HICON icon);

    Kind kind() const;
    void paintText(HDC hdc, const RECT& client) const;
    void loadIconNamed(const char* name);
    // Gives the control the size of its icon, keeping its position.
    void sizeToIcon();

    HICON icon_ = 0;
};

} // namespace user
