// The "Button" control: push buttons, check boxes, radio buttons, group boxes.
#pragma once

#include "platform/windef.h"

namespace user {

class ButtonControl {
  public:
    explicit ButtonControl(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    enum class Kind {
        Push,
        DefaultPush,
        CheckBox,
        AutoCheckBox,
        Radio,
        AutoRadio,
        ThreeState,
        AutoThreeState,
        GroupBox,
        User,
        OwnerDraw,
    };
    // What holds the button down at the moment.
    enum class Press { None, Mouse, Key };

    // Behaviour (button.cpp).
    LRESULT onLButtonDown();
    LRESULT onMouseMove(LPARAM lParam);
    LRESULT onLButtonUp(LPARAM lParam);
    LRESULT onKeyDown(WPARAM key, LPARAM lParam);
    LRESULT onKeyUp(WPARAM key, LPARAM lParam);
    LRESULT onSetFocus();
    LRESULT onKillFocus();
    LRESULT onSetText(WPARAM wParam, LPARAM lParam);
    LRESULT onSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT onSetCheck(WPARAM state);
    LRESULT onGetState() const;
    LRESULT onSetStyle(WPARAM style, LPARAM redraw);
    LRESULT onGetDlgCode() const;
    LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam);

    Kind kind() const;
    bool isCheckable() const;
    bool takesInput() const { return kind() != Kind::GroupBox; }
    bool isInside(LPARAM point) const;
    void setHighlight(bool on);
    void cancelPress();
    void checkInGroup();
    void click(); // ends every handler that calls it: the parent may destroy the button
    void repaint() const;

    // Look (button_paint.cpp).
    LRESULT onPaint();
    HBRUSH askParentForColours(HDC hdc) const;
    void paintPush(HDC hdc, const RECT& client, HBRUSH brush) const;
    void paintCheck(HDC hdc, const RECT& client, HBRUSH brush) const;
    void paintGroup(HDC hdc, const RECT& client, HBRUSH brush) const;
    void drawLabel(HDC hdc, const RECT& area, UINT format, int focusGap) const;

    HWND hwnd_;
    HFONT font_ = 0;
    int check_ = 0; // 0 unchecked, 1 checked, 2 indeterminate
    bool highlighted_ = false;
    bool focused_ = false;
    Press press_ = Press::None;
};

} // namespace user
