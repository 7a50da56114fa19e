// What the painting of every control starts with: BeginPaint and EndPaint
// around one WM_PAINT, and the colours its parent chooses by WM_CTLCOLOR.
#pragma once

#include "platform/user/user.h"

namespace user {

// BeginPaint on construction, EndPaint when it goes; with the client rectangle.
class ControlPaint {
  public:
    explicit ControlPaint(HWND hwnd);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    HDC dc() const { return hdc_; } // 0 when the window cannot be painted
    const RECT& client() const { return client_; }
    const RECT& invalid() const { return ps_.rcPaint; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_;
    HDC hdc_;
    RECT client_;
};

// Sends WM_CTLCOLOR of `type` (CTLCOLOR_BTN, ...) about `control` to its parent,
// which may set the colours of `hdc` and answers the background brush (0: none
// chosen). A control without a parent gets DefWindowProc's answer.
HBRUSH parentColours(HWND control, HDC hdc, WORD type);

} // namespace user
