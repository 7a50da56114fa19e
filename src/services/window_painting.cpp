// Painting of the program's windows: the background brush, the colours of
// labels and check boxes on it, the arrow cursor and the window's own caret.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/layer_state.h"
#include "services/window_procedure.h"

namespace {

constexpr UINT caretBlinkMs = 300;

HBRUSH backgroundBrushOf(HWND window) {
    const int number = windowNumberOf(window);
    return number < 0 ? HBRUSH(0) : layerState().slots[std::size_t(number)].backgroundBrush;
}

void paintBackground(HWND window) {
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(window, &ps);
    if (const HBRUSH brush = backgroundBrushOf(window); brush != 0 && dc != 0) {
        const HGDIOBJ previous = SelectObject(dc, brush);
        PatBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, PATCOPY);
        if (previous != 0) SelectObject(dc, previous);
    }
    EndPaint(window, &ps);
}

bool answerControlColour(HWND window, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const WORD type = HIWORD(std::uint64_t(lParam));
    if (type != CTLCOLOR_BTN && type != CTLCOLOR_STATIC && type != CTLCOLOR_DLG) return false;
    const HBRUSH brush = backgroundBrushOf(window);
    if (brush == 0) return false;
    const HDC dc = HDC(wParam);
    UnrealizeObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    *result = LRESULT(brush);
    return true;
}

void makeWindowCaret(HWND window) {
    TEXTMETRIC tm{};
    const HDC own = GetDC(window);
    GetTextMetrics(own, &tm);
    ReleaseDC(window, own);
    CreateCaret(window, 0, 2, tm.tmHeight + tm.tmExternalLeading);
    SetCaretBlinkTime(caretBlinkMs);
}

} // namespace

bool paintMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_PAINT:
        paintBackground(window);
        *result = 0;
        return true;
    case WM_CTLCOLOR: return answerControlColour(window, wParam, lParam, result);
    case WM_NCHITTEST: {
        const LRESULT hit = defaultProcedure(window, message, wParam, lParam);
        if (hit == HTCLIENT) SetCursor(layerState().arrowCursor);
        *result = hit;
        return true;
    }
    case WM_SETFOCUS: makeWindowCaret(window); return false; // the default procedure goes on
    case WM_QUERYENDSESSION:
        // Shutting down is allowed. There is no other task here whose request
        // would need a posted copy.
        *result = TRUE;
        return true;
    case WM_INITDIALOG: *result = TRUE; return true;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: *result = -1; return true;
    default: return false; // WM_ERASEBKGND and the rest: the default procedure
    }
}
