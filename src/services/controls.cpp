// Creating controls in the current window and addressing them by window
// number and control id.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/error_report.h"
#include "services/layer_state.h"
#include "services/texts.h"
#include "services/units.h"
#include "services/windows.h"
#include "shared/error_numbers.h"

#include <new>
#include <vector>

namespace {

// The default style leaves out WS_CHILD and WS_VISIBLE, which makeControl adds to every control.
struct KindInfo {
    const char* className;
    DWORD defaultStyle;
};

KindInfo kindInfo(ControlKind kind) {
    switch (kind) {
    case ControlKind::LeftText: return {"Static", SS_LEFT};
    case ControlKind::CenteredText: return {"Static", SS_CENTER};
    case ControlKind::RightText: return {"Static", SS_RIGHT};
    case ControlKind::ScrollBar: return {"scrollbar", SBS_HORZ};
    case ControlKind::CheckBox: return {"Button", WS_TABSTOP | BS_CHECKBOX};
    case ControlKind::PushButton: return {"Button", WS_TABSTOP | BS_PUSHBUTTON};
    case ControlKind::DefaultPushButton: return {"Button", WS_TABSTOP | BS_DEFPUSHBUTTON};
    case ControlKind::EditText: return {"edit", WS_TABSTOP | ES_AUTOHSCROLL};
    case ControlKind::GroupBox: return {"Button", BS_GROUPBOX};
    case ControlKind::Icon: return {"Static", SS_ICON};
    case ControlKind::ListBox: return {"listbox", WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY};
    case ControlKind::RadioButton: return {"Button", WS_TABSTOP | BS_RADIOBUTTON};
    }
    return {"Static", SS_LEFT};
}

// Steps 2 to 7 of control creation. The separate text store that edit
// controls once got (a shared global block passed as their instance) has no
// counterpart here: the stand-in's edit controls keep their text themselves.
HWND makeControl(const std::string& text, int id, const std::string& className, DWORD style, int x,
                 int y, int width, int height) {
    LayerState& s = layerState();
    const Placement place = convertUnits(Placement{x, y, width, height}, false);
    if (s.currentWindow == 0) reportError(errorNotAWindow);
    // For a child window the menu argument carries the control id. WORD keeps its low 16 bits, so
    // an id of 65537 would arrive as 1.
    const HWND control = CreateWindow(
        className.c_str(), text.c_str(), style | WS_CHILD | WS_VISIBLE, place.x, place.y,
        place.width, place.height, s.currentWindow, HMENU(WORD(id)), s.instance, nullptr);
    if (control == 0) return 0;
    // The font selected in the parent's own context: control font, window font
    // or the system font.
    const HDC own = GetDC(s.currentWindow);
    // Selecting a stock font is done only to learn the current one, which SelectObject returns;
    // the next line puts it back before the context is released.
    const HGDIOBJ font = SelectObject(own, GetStockObject(SYSTEM_FONT));
    SelectObject(own, font);
    ReleaseDC(s.currentWindow, own);
    // The control uses the font without owning it, so the font must not be deleted while the
    // control still draws with it. TRUE asks for an immediate redraw.
    SendMessage(control, WM_SETFONT, WPARAM(font), MAKELPARAM(TRUE, 0));
    return control;
}

// Catches both a zero handle and one whose window has since been destroyed.
void requireWindow(HWND window) {
    if (window == 0 || !IsWindow(window)) reportError(errorNotAWindow);
}

} // namespace

HWND createControlOfKind(const std::string& text, int id, int x, int y, int width, int height,
                         WORD styleHigh, WORD styleLow, ControlKind kind) {
    const KindInfo info = kindInfo(kind);
    // The two halves form one 32-bit style: high 0x0001 and low 0x0003 give 0x00010003. Only a
    // result of 0 selects the kind's default; any other value replaces the default entirely, so a
    // caller who wants WS_TABSTOP must then include it.
    DWORD style = MAKELONG(styleLow, styleHigh);
    if (style == 0) style = info.defaultStyle;
    return makeControl(cutText(text, windowTextLimit), id, info.className, style, x, y, width,
                       height);
}

// Unlike createControlOfKind, this passes a style of 0 on as it is, since a free class name has no
// default to fall back on.
HWND createControl(const std::string& text, int id, const std::string& className, WORD styleHigh,
                   WORD styleLow, int x, int y, int width, int height) {
    return makeControl(cutText(text, windowTextLimit), id, cutText(className, windowTextLimit),
                       MAKELONG(styleLow, styleHigh), x, y, width, height);
}

// A number below windowSlots is looked up as a slot; from there up to 0xFFFF it is taken as the
// window handle itself. Negative or larger numbers, empty slots, destroyed windows and unknown ids
// all give 0.
HWND controlHandle(int number, int id) {
    if (number < 0) return 0;
    HWND window = 0;
    if (number < windowSlots) {
        window = layerState().slots[std::size_t(number)].window;
    } else if (number <= 0xFFFF) {
        window = HWND(number);
    }
    if (window == 0 || !IsWindow(window)) return 0;
    return GetDlgItem(window, id);
}

// A missing control gives 0, which the caller cannot tell from an unchecked one.
int getCheck(int number, int id) {
    const HWND control = controlHandle(number, id);
    if (control == 0) return 0;
    return int(SendMessage(control, BM_GETCHECK, 0, 0));
}

// A missing control is passed over silently, whereas the functions below that take a handle report
// an error.
void setCheck(int number, int id, int state) {
    const HWND control = controlHandle(number, id);
    if (control != 0) SendMessage(control, BM_SETCHECK, WPARAM(state), 0);
}

void enableControl(HWND window) {
    requireWindow(window);
    EnableWindow(window, TRUE);
}

void disableControl(HWND window) {
    requireWindow(window);
    EnableWindow(window, FALSE);
}

void showControl(HWND window, int showCommand) {
    requireWindow(window);
    ShowWindow(window, showCommand);
}

std::string getText(HWND window) {
    const int length = GetWindowTextLength(window);
    if (length <= 0) return {};
    // The limit is tested before the buffer is allocated, so an overlong text is reported without
    // asking for its memory.
    if (std::size_t(length) > textLimit) reportError(errorTextTooLong);
    std::vector<char> buffer;
    try {
        buffer.assign(std::size_t(length) + 1, '\0');
    } catch (const std::bad_alloc&) {
        reportError(errorNoMemory);
    }
    // The size passed includes the closing NUL: 5 characters need 6 bytes. The string is built
    // from the count actually copied, since the length asked for earlier may be larger than the
    // text.
    const int got = GetWindowText(window, buffer.data(), length + 1);
    return std::string(buffer.data(), std::size_t(got > 0 ? got : 0));
}

// The text is not cut to windowTextLimit as it is at creation, and it ends at its first NUL
// because it is passed as a C string.
void setText(HWND window, const std::string& text) {
    SetWindowText(window, text.c_str());
}
