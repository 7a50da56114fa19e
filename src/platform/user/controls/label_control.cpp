// The label part a button and a static share.
#include "platform/user/controls/label_control.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace user {

LRESULT LabelControl::onSetText(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(hwnd_, WM_SETTEXT, wParam, lParam);
    repaint();
    return result;
}

LRESULT LabelControl::onSetFont(WPARAM font, LPARAM redraw) {
    font_ = HFONT(font);
    if (LOWORD(redraw)) repaint();
    return 0;
}

// The font that was in the DC is not handed back, so a caller that needs it must save it first.
void LabelControl::selectFont(HDC hdc) const {
    if (font_) SelectObject(hdc, font_);
}

void LabelControl::repaint() const {
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// UpdateWindow paints only what is already invalid, so repaint() has to come first.
void LabelControl::paintNow() const {
    repaint();
    if (IsWindowVisible(hwnd_)) UpdateWindow(hwnd_);
}

} // namespace user
