// The "Button" control class: messages, mouse and keyboard, check states.
#include "platform/user/controls/button.h"

#include "platform/user/controls/control_class.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/mouse_point.h"
#include "platform/user/user.h"

namespace user {

namespace {

constexpr LRESULT kStateHighlight = 0x0004; // BM_GETSTATE: drawn pressed
constexpr LRESULT kStateFocus = 0x0008;     // BM_GETSTATE: has the focus

DWORD styleOf(HWND hwnd) {
    return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

} // namespace

LRESULT ButtonControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return onPaint();
    case WM_ERASEBKGND: return 1; // the background is painted with the button
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return onLButtonDown();
    case WM_MOUSEMOVE: return onMouseMove(lParam);
    case WM_LBUTTONUP: return onLButtonUp(lParam);
    case WM_KEYDOWN: return onKeyDown(wParam, lParam);
    case WM_KEYUP: return onKeyUp(wParam, lParam);
    case WM_SETFOCUS: return onSetFocus();
    case WM_KILLFOCUS: return onKillFocus();
    case WM_CANCELMODE: cancelPress(); return 0;
    case WM_ENABLE: paintNow(); return 0; // greyed or black at once
    case WM_SETTEXT: return onSetText(wParam, lParam);
    case WM_SETFONT: return onSetFont(wParam, lParam);
    case WM_GETFONT: return onGetFont();
    case WM_GETDLGCODE: return onGetDlgCode();
    case WM_NCHITTEST: return onNcHitTest(wParam, lParam);
    case BM_GETCHECK: return check_;
    case BM_SETCHECK: return onSetCheck(wParam);
    case BM_GETSTATE: return onGetState();
    case BM_SETSTATE: setHighlight(wParam != 0); return 0;
    case BM_SETSTYLE: return onSetStyle(wParam, lParam);
    default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

ButtonControl::Kind ButtonControl::kind() const {
    switch (styleOf(hwnd_) & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return Kind::DefaultPush;
    case BS_CHECKBOX: return Kind::CheckBox;
    case BS_AUTOCHECKBOX: return Kind::AutoCheckBox;
    case BS_RADIOBUTTON: return Kind::Radio;
    case BS_AUTORADIOBUTTON: return Kind::AutoRadio;
    case BS_3STATE: return Kind::ThreeState;
    case BS_AUTO3STATE: return Kind::AutoThreeState;
    case BS_GROUPBOX: return Kind::GroupBox;
    case BS_USERBUTTON: return Kind::User;
    case BS_OWNERDRAW: return Kind::OwnerDraw;
    default: return Kind::Push;
    }
}

bool ButtonControl::isCheckable() const {
    switch (kind()) {
    case Kind::CheckBox:
    case Kind::AutoCheckBox:
    case Kind::Radio:
    case Kind::AutoRadio:
    case Kind::ThreeState:
    case Kind::AutoThreeState: return true;
    default: return false;
    }
}

bool ButtonControl::isInside(LPARAM point) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return PtInRect(&client, mousePoint(point)) != FALSE;
}

LRESULT ButtonControl::onLButtonDown() {
    if (!takesInput()) return 0;
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    SetCapture(hwnd_);
    press_ = Press::Mouse;
    setHighlight(true);
    return 0;
}

LRESULT ButtonControl::onMouseMove(LPARAM lParam) {
    // While held by the mouse, the button looks pressed only with the pointer over it.
    if (press_ == Press::Mouse) setHighlight(isInside(lParam));
    return 0;
}

LRESULT ButtonControl::onLButtonUp(LPARAM lParam) {
    if (press_ != Press::Mouse) return 0;
    const bool inside = isInside(lParam);
    press_ = Press::None;
    if (GetCapture() == hwnd_) ReleaseCapture();
    setHighlight(false);
    if (inside) click();
    return 0;
}

LRESULT ButtonControl::onKeyDown(WPARAM key, LPARAM lParam) {
    if (key != VK_SPACE) return DefWindowProc(hwnd_, WM_KEYDOWN, key, lParam);
    // Space presses the button; the repeats of a held key change nothing.
    if (takesInput() && press_ == Press::None) {
        press_ = Press::Key;
        setHighlight(true);
    }
    return 0;
}

LRESULT ButtonControl::onKeyUp(WPARAM key, LPARAM lParam) {
    if (key != VK_SPACE) return DefWindowProc(hwnd_, WM_KEYUP, key, lParam);
    if (press_ != Press::Key) return 0;
    press_ = Press::None;
    setHighlight(false);
    click();
    return 0;
}

LRESULT ButtonControl::onSetFocus() {
    if (!takesInput()) return 0;
    focused_ = true;
    repaint();
    return 0;
}

LRESULT ButtonControl::onKillFocus() {
    cancelPress();
    if (focused_) {
        focused_ = false;
        repaint();
    }
    return 0;
}

void ButtonControl::cancelPress() {
    if (press_ == Press::Mouse && GetCapture() == hwnd_) ReleaseCapture();
    press_ = Press::None;
    setHighlight(false);
}

LRESULT ButtonControl::onSetCheck(WPARAM state) {
    if (!isCheckable()) return 0;
    const bool threeState = kind() == Kind::ThreeState || kind() == Kind::AutoThreeState;
    const int next = state == 0 ? 0 : (state >= 2 && threeState) ? 2 : 1;
    if (next != check_) {
        check_ = next;
        repaint();
    }
    return 0;
}

LRESULT ButtonControl::onGetState() const {
    return check_ | (highlighted_ ? kStateHighlight : 0) | (focused_ ? kStateFocus : 0);
}

LRESULT ButtonControl::onSetStyle(WPARAM style, LPARAM redraw) {
    // The button style is the low word; the window style bits above it stay.
    const DWORD kept = styleOf(hwnd_) & 0xFFFF0000u;
    SetWindowLong(hwnd_, GWL_STYLE, LONG(kept | style));
    if (LOWORD(redraw)) repaint();
    return 0;
}

LRESULT ButtonControl::onGetDlgCode() const {
    switch (kind()) {
    case Kind::Push:
    case Kind::User:
    case Kind::OwnerDraw: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case Kind::DefaultPush: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case Kind::Radio:
    case Kind::AutoRadio: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Kind::GroupBox: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT ButtonControl::onNcHitTest(WPARAM wParam, LPARAM lParam) {
    // A group box lets the mouse through to the controls and the window behind it.
    if (kind() == Kind::GroupBox) return HTTRANSPARENT;
    return DefWindowProc(hwnd_, WM_NCHITTEST, wParam, lParam);
}

void ButtonControl::setHighlight(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    repaint();
}

// The new look comes with the next paint, in the window system's order: a
// paint of its own now could be covered by a parent still waiting to paint.
void ButtonControl::checkInGroup() {
    // The group runs from the nearest WS_GROUP sibling at or before this
    // button to the next one; its other radio buttons are unchecked.
    HWND first = hwnd_;
    while ((styleOf(first) & WS_GROUP) == 0) {
        const HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous) break;
        first = previous;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w != first && (styleOf(w) & WS_GROUP) != 0) break;
        if (w == hwnd_) continue;
        if (SendMessage(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessage(w, BM_SETCHECK, 0, 0);
    }
    onSetCheck(1);
}

void ButtonControl::click() {
    switch (kind()) {
    case Kind::AutoCheckBox: onSetCheck(check_ ? 0 : 1); break;
    case Kind::AutoThreeState: onSetCheck(WPARAM((check_ + 1) % 3)); break;
    case Kind::AutoRadio: checkInGroup(); break;
    default: break;
    }
    // The notification comes last: its handler may destroy this button.
    const HWND self = hwnd_;
    const HWND parent = GetParent(self);
    if (parent)
        SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(self)), MAKELPARAM(self, BN_CLICKED));
}

void registerButtonClass() {
    registerControlClass<ButtonControl>("Button", 0, IDC_ARROW());
}

} // namespace user
