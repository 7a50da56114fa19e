// The look of the "Button" control, as Windows 3.1 drew it.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/controls/button.h"
#include "platform/user/controls/control_paint.h"
#include "platform/user/controls/window_text.h"
#include "platform/user/paint3d.h"
#include "platform/user/user.h"

#include <algorithm>
#include <array>
#include <climits>

namespace user {

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioSize = 12;
constexpr int kLabelGap = 4;      // between the box or circle and the text
constexpr int kGroupTextLeft = 8; // where a group box's text starts
constexpr int kGroupTextPad = 2;  // frame line left out on each side of that text

// 'K' frame, 'W' inside, 'P' inner ring (frame colour while pressed), 'D' the dot when checked.
// clang-format off
constexpr std::array<const char*, kRadioSize> kRadio = {
    "....KKKK....",
    "..KKPPPPKK..",
    ".KPPWWWWPPK.",
    ".KPWWWWWWPK.",
    "KPWWWDDWWWPK",
    "KPWWDDDDWWPK",
    "KPWWDDDDWWPK",
    "KPWWWDDWWWPK",
    ".KPWWWWWWPK.",
    ".KPPWWWWPPK.",
    "..KKPPPPKK..",
    "....KKKK....",
};
// clang-format on

void drawCheckBox(HDC hdc, const RECT& box, int state, bool pressed) {
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    fillSolid(hdc, inside, GetSysColor(state == 2 ? COLOR_BTNFACE : COLOR_WINDOW));
    drawFrame(hdc, box, frame);
    if (pressed) drawFrame(hdc, inside, frame);
    if (state == 0) return;
    // The cross runs corner to corner inside the frame.
    const COLORREF ink = GetSysColor(state == 2 ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    const int span = kCheckBoxSize - 2;
    for (int i = 0; i < span; ++i) {
        SetPixel(hdc, inside.left + i, inside.top + i, ink);
        SetPixel(hdc, inside.right - 1 - i, inside.top + i, ink);
    }
}

void drawRadio(HDC hdc, const RECT& box, bool checked, bool pressed) {
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF inside = GetSysColor(COLOR_WINDOW);
    const COLORREF dot = GetSysColor(COLOR_WINDOWTEXT);
    for (int y = 0; y < kRadioSize; ++y) {
        for (int x = 0; x < kRadioSize; ++x) {
            COLORREF c = inside;
            switch (kRadio[std::size_t(y)][x]) {
            case '.': continue;
            case 'K': c = frame; break;
            case 'P': c = pressed ? frame : inside; break;
            case 'D': c = checked ? dot : inside; break;
            default: break;
            }
            SetPixel(hdc, box.left + x, box.top + y, c);
        }
    }
}

SIZE textSize(HDC hdc, const std::string& text) {
    RECT r{0, 0, INT_MAX / 2, INT_MAX / 2};
    DrawText(hdc, text.c_str(), int(text.size()), &r, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

LRESULT ButtonControl::onPaint() {
    const ControlPaint paint(hwnd_);
    const HDC hdc = paint.dc();
    const RECT& client = paint.client();
    selectFont(hdc);
    const HBRUSH brush = parentColours(hwnd_, hdc, CTLCOLOR_BTN);
    switch (kind()) {
    case Kind::GroupBox: paintGroup(hdc, client, brush); break;
    case Kind::OwnerDraw:
        if (brush) FillRect(hdc, &client, brush);
        break;
    case Kind::Push:
    case Kind::DefaultPush:
    case Kind::User: paintPush(hdc, client, brush); break;
    default: paintCheck(hdc, client, brush); break;
    }
    return 0;
}

// Draws the window text in `area` and, with the focus, the dotted rectangle
// `focusGap` pixels around the text (kept inside `area` widened by that gap).
void ButtonControl::drawLabel(HDC hdc, const RECT& area, UINT format, int focusGap) const {
    const std::string text = windowTextOf(hwnd_);
    RECT r = area;
    DrawText(hdc, text.c_str(), int(text.size()), &r, format | DT_SINGLELINE | DT_VCENTER);
    if (!focused_ || text.empty()) return;
    const SIZE size = textSize(hdc, text);
    const int x = (format & DT_CENTER) ? (area.left + area.right - size.cx) / 2 : area.left;
    const int y = area.top + (area.bottom - area.top - size.cy) / 2;
    RECT focus{x - focusGap, y - 1, x + size.cx + focusGap, y + size.cy + 1};
    RECT bounds = area;
    InflateRect(&bounds, focusGap, 0);
    RECT client;
    GetClientRect(hwnd_, &client);
    IntersectRect(&bounds, &bounds, &client);
    IntersectRect(&focus, &focus, &bounds);
    DrawFocusRect(hdc, &focus);
}

void ButtonControl::paintPush(HDC hdc, const RECT& client, HBRUSH brush) const {
    // The brush shows in the corners that the rounded frame leaves out.
    if (brush) FillRect(hdc, &client, brush);
    const bool isDefault = kind() == Kind::DefaultPush;
    drawButtonFrame(hdc, client, highlighted_, isDefault);
    // A push button's face has the system colours, whatever the parent set.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const int border = isDefault ? 2 : 1;
    RECT face{client.left + border + 2, client.top + border + 1, client.right - border - 2,
              client.bottom - border - 1};
    if (highlighted_) OffsetRect(&face, 1, 1);
    drawLabel(hdc, face, DT_CENTER, 1);
}

void ButtonControl::paintCheck(HDC hdc, const RECT& client, HBRUSH brush) const {
    if (brush) FillRect(hdc, &client, brush);
    const bool radio = kind() == Kind::Radio || kind() == Kind::AutoRadio;
    const bool textLeft = (DWORD(GetWindowLong(hwnd_, GWL_STYLE)) & BS_LEFTTEXT) != 0;
    const int size = radio ? kRadioSize : kCheckBoxSize;
    const int left = textLeft ? client.right - size : client.left;
    const int top = client.top + (client.bottom - client.top - size) / 2;
    const RECT box{left, top, left + size, top + size};
    if (radio)
        drawRadio(hdc, box, check_ != 0, highlighted_);
    else
        drawCheckBox(hdc, box, check_, highlighted_);
    // The text takes the colours and background mode the parent set in WM_CTLCOLOR.
    if (!IsWindowEnabled(hwnd_)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const RECT label =
        textLeft ? RECT{client.left + 1, client.top, left - kLabelGap, client.bottom}
                 : RECT{box.right + kLabelGap, client.top, client.right - 1, client.bottom};
    drawLabel(hdc, label, DT_LEFT, 1);
}

void ButtonControl::paintGroup(HDC hdc, const RECT& client, HBRUSH brush) const {
    // Only the frame and the text band are painted: the inside belongs to the
    // controls the group encloses, which a repaint of the group must not cover.
    const std::string text = windowTextOf(hwnd_);
    SIZE cell{};
    gdi::textCell(hdc, &cell);
    const int textHeight = std::max(1, cell.cy);
    const RECT frame{client.left, client.top + textHeight / 2, client.right, client.bottom};
    const RECT above{client.left, client.top, client.right, frame.top};
    if (brush) FillRect(hdc, &above, brush);
    drawFrame(hdc, frame, GetSysColor(COLOR_WINDOWFRAME));
    if (text.empty()) return;
    const SIZE size = textSize(hdc, text);
    RECT gap{client.left + kGroupTextLeft - kGroupTextPad, client.top,
             client.left + kGroupTextLeft + size.cx + kGroupTextPad, client.top + textHeight};
    IntersectRect(&gap, &gap, &client);
    if (brush)
        FillRect(hdc, &gap, brush);
    else
        fillSolid(hdc, gap, GetBkColor(hdc));
    if (!IsWindowEnabled(hwnd_)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT r{client.left + kGroupTextLeft, client.top, client.right, client.top + textHeight};
    DrawText(hdc, text.c_str(), int(text.size()), &r, DT_LEFT | DT_SINGLELINE);
}

} // namespace user
