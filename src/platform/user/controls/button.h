// The "Button" control: push buttons, check boxes, radio buttons, group boxes.
#pragma once

#include "platform/user/controls/label_control.h"

namespace user {

class ButtonControl : private LabelControl {
  public:
    explicit ButtonControl(HWND hwnd) : LabelControl(hwnd) {}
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

    // Look (button_paint.cpp).
    LRESULT onPaint();
    void paintPush(HDC hdc, const RECT& client, HBRUSH brush) const;
    void paintCheck(HDC hdc, const RECT& client, HBRUSH brush) const;
    void paintGroup(HDC hdc, const RECT& client, HBRUSH brush) const;
    void drawLabel(HDC hdc, const RECT& area, UINT format, int focusGap) const;

    int check_ = 0; // 0 unchecked, 1 checked, 2 indeterminate
    bool highlighted_ = false;
    bool focused_ = false;
    Press press_ = Press::None;
};

} // namespace user
