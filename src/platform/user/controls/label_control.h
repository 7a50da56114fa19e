// What a button and a static control share: a label (the window text) shown in
// the font the parent set by WM_SETFONT, repainted when the text, the font or
// the enabled state changes.
#pragma once

#include "platform/windef.h"

namespace user {

class LabelControl {
  protected:
    explicit LabelControl(HWND hwnd) : hwnd_(hwnd) {}

    LRESULT onSetText(WPARAM wParam, LPARAM lParam); // stores the text, then repaints
    LRESULT onSetFont(WPARAM font, LPARAM redraw);
    LRESULT onGetFont() const { return font_; }
    // Puts the label's font (when one was set) into `hdc`.
    void selectFont(HDC hdc) const;
    void repaint() const; // the whole control, painted by the next WM_PAINT
    // The whole control painted and presented now when it can be seen, as the
    // old controls drew through a window DC at once: a program busy in a loop
    // of its own, which takes no messages, still shows it.
    void paintNow() const;

    HWND hwnd_;
    HFONT font_ = 0; // 0: the system font
};

} // namespace user
