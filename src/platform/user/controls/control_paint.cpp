// The paint scope and the parent's colours shared by the controls.
#include "platform/user/controls/control_paint.h"

namespace user {

ControlPaint::ControlPaint(HWND hwnd) : hwnd_(hwnd), hdc_(BeginPaint(hwnd, &ps_)) {
    GetClientRect(hwnd, &client_);
}

ControlPaint::~ControlPaint() {
    EndPaint(hwnd_, &ps_);
}

HBRUSH parentColours(HWND control, HDC hdc, WORD type) {
    const LPARAM which = MAKELPARAM(control, type);
    const HWND parent = GetParent(control);
    return HBRUSH(parent ? SendMessage(parent, WM_CTLCOLOR, hdc, which)
                         : DefWindowProc(control, WM_CTLCOLOR, hdc, which));
}

} // namespace user
