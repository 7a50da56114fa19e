// The "ScrollBar" control (SBS_VERT / SBS_HORZ). It reports to its parent with
// WM_VSCROLL / WM_HSCROLL, lParam = MAKELPARAM(position, its own handle), and
// never moves its thumb for a line or page step: its owner does that with
// SetScrollPos. The SB_CTL scroll calls reach it as the SBM_ messages of
// user/window_scroll.h.
#pragma once

#include "platform/user/controls/scroll_parts.h"
#include "platform/windef.h"

namespace user {

class ScrollBarControl {
  public:
    explicit ScrollBarControl(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    LRESULT onCreate(const void* createStruct);
    void onPaint();
    void onLButtonDown(POINT p);
    void onKeyDown(WORD key);
    void onKeyUp(WORD key);
    LRESULT onSetPos(int pos, bool redraw);
    LRESULT onSetRange(int minPos, int maxPos, bool redraw);
    LRESULT onGetRange(LPARAM lParam) const;

    ScrollGeometry geometry() const;
    void paintInto(HDC hdc);
    void redrawNow();
    void notifyParent(WORD code, int pos) const;

    HWND hwnd_;
    bool vertical_ = false;
    ScrollBarState state_; // a new control's range is empty (0 to 0)
    ScrollFeedback feedback_;
};

} // namespace user
