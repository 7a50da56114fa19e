// The classification of the messages of the program's windows into the event
// record: commands, close requests, scrolling, size and move, keys and mouse.
#include "platform/user/user.h"
#include "services/events.h"
#include "services/layer_state.h"
#include "services/window_procedure.h"

#include <cctype>
#include <string>

namespace {

bool isPushButton(HWND control) {
    char name[16] = {};
    GetClassName(control, name, int(sizeof name));
    std::string cls(name);
    for (char& c : cls)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (cls != "button") return false;
    const DWORD type = DWORD(GetWindowLong(control, GWL_STYLE)) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

bool isDefaultPushButton(HWND control) {
    return isPushButton(control) &&
           (DWORD(GetWindowLong(control, GWL_STYLE)) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// Enter in a window that names no default button gives a command with id 0:
// it becomes the command of the focused push button, else of the first default
// push button, else of the first push button, in creation order.
HWND pushButtonForEnter(HWND window) {
    const HWND focus = GetFocus();
    if (focus != 0 && GetParent(focus) == window && isPushButton(focus)) return focus;
    HWND firstPush = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (isDefaultPushButton(child)) return child;
        if (firstPush == 0 && isPushButton(child)) firstPush = child;
    }
    return firstPush;
}

void recordCommand(HWND window, WPARAM id, LPARAM lParam) {
    EventRecord& r = eventRecord();
    r.message = WM_COMMAND;
    r.wParam = id;
    r.lParamLow = LOWORD(std::uint64_t(lParam));
    r.lParamHigh = HIWORD(std::uint64_t(lParam));
    r.window = window;
    const bool inDialogStep = layerState().inDialogStep;
    if (inDialogStep && id == 0 && r.lParamLow == 0) {
        if (const HWND button = pushButtonForEnter(window); button != 0) {
            r.wParam = WORD(GetDlgCtrlID(button));
            r.lParamLow = button;
        }
    }
    const bool menuLike = r.lParamLow == 0 || r.lParamHigh == 1;
    r.kind = (!inDialogStep && menuLike) ? EventKind::MenuCommand : EventKind::Command;
}

EventKind scrollKind(bool vertical, WORD code) {
    switch (code) {
    case SB_LINEUP: return vertical ? EventKind::LineUp : EventKind::LineLeft;
    case SB_LINEDOWN: return vertical ? EventKind::LineDown : EventKind::LineRight;
    case SB_PAGEUP: return vertical ? EventKind::PageUp : EventKind::PageLeft;
    case SB_PAGEDOWN: return vertical ? EventKind::PageDown : EventKind::PageRight;
    case SB_THUMBPOSITION: return vertical ? EventKind::ThumbVertical : EventKind::ThumbHorizontal;
    default: return EventKind::None; // thumb track, top, bottom, end scroll: kind unchanged
    }
}

void recordScroll(HWND window, bool vertical, WPARAM code, LPARAM lParam) {
    EventRecord& r = eventRecord();
    const EventKind kind = scrollKind(vertical, code);
    if (kind == EventKind::None) return;
    r.kind = kind;
    if (code != SB_THUMBPOSITION) return;
    // The thumb is moved here, before the program sees the event.
    const WORD position = LOWORD(std::uint64_t(lParam));
    const HWND bar = HIWORD(std::uint64_t(lParam));
    if (bar != 0)
        SetScrollPos(bar, SB_CTL, position, TRUE);
    else
        SetScrollPos(window, vertical ? SB_VERT : SB_HORZ, position, TRUE);
    r.x = std::int16_t(position);
}

void recordSize(WPARAM type, LPARAM lParam) {
    EventRecord& r = eventRecord();
    r.kind = type == SIZE_MAXIMIZED   ? EventKind::Maximized
             : type == SIZE_MINIMIZED ? EventKind::Minimized
                                      : EventKind::Resized;
    r.sizeType = type;
    r.x = std::int16_t(LOWORD(std::uint64_t(lParam)));
    r.y = std::int16_t(HIWORD(std::uint64_t(lParam)));
}

bool isMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK;
}

} // namespace

bool classifyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    EventRecord& r = eventRecord();
    switch (message) {
    case WM_COMMAND:
        recordCommand(window, wParam, lParam);
        *result = 0;
        return true;
    case WM_CLOSE:
        // A close request only produces the event; the program closes its windows.
        r.kind = EventKind::Close;
        *result = 0;
        return true;
    case WM_VSCROLL:
    case WM_HSCROLL: recordScroll(window, message == WM_VSCROLL, wParam, lParam); return false;
    case WM_SIZE: recordSize(wParam, lParam); return false;
    case WM_MOVE:
        r.kind = EventKind::Moved;
        r.x = std::int16_t(LOWORD(std::uint64_t(lParam)));
        r.y = std::int16_t(HIWORD(std::uint64_t(lParam)));
        return false;
    case WM_KEYDOWN:
        if (!layerState().inDialogStep) r.kind = EventKind::Key;
        return false;
    case WM_CHAR: r.kind = EventKind::Key; return false;
    default: break;
    }
    if (isMouseMessage(message)) {
        const bool held = (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
        r.kind = held ? EventKind::MouseButton : EventKind::Mouse;
    }
    return false;
}
