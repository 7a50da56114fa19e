// The Edit class: registration, the window procedure and the message switch.
#include "platform/user/controls/edit.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/control_class.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/mouse_point.h"

#include <cstdint>

namespace user {

// Registers the window class whose messages EditControl::handle() answers, with CS_DBLCLKS so that
// WM_LBUTTONDBLCLK arrives at all. handle() unpacks the 16-bit message words and either answers
// from text_ or passes on to a handler. Edits change text_ first; afterChange() then measures,
// places the caret and notifies the parent. That parent may destroy the window while being
// notified, so destroyed_ is tested before more work is done.
void registerEditClass() {
    registerControlClass<EditControl>("Edit", CS_DBLCLKS, IDC_IBEAM());
}

// ES_MULTILINE is read once and kept, so later style changes do not alter it. text_ is built from
// multiLine_, which must therefore stay declared before it.
EditControl::EditControl(HWND hwnd)
    : hwnd_(hwnd), multiLine_((DWORD(GetWindowLong(hwnd, GWL_STYLE)) & ES_MULTILINE) != 0),
      hasBar_((DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_HSCROLL) != 0), text_(multiLine_) {}

// Read afresh on each call, so the ES_READONLY bit that onSetReadOnly() writes takes effect at
// once.
DWORD EditControl::style() const {
    return DWORD(GetWindowLong(hwnd_, GWL_STYLE));
}

// False only for a single line without ES_AUTOHSCROLL; userReplace() then undoes an edit that
// grows too wide.
bool EditControl::scrollsSideways() const {
    return multiLine_ || (style() & ES_AUTOHSCROLL) != 0;
}

HFONT EditControl::fontOrSystem() const {
    return font_ ? font_ : HFONT(GetStockObject(SYSTEM_FONT));
}

LRESULT EditControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_NCDESTROY:
        destroyed_ = true; // work after a notification stops here
        return DefWindowProc(hwnd_, message, wParam, lParam);
    case WM_DESTROY:
        // The capture and the caret are given up here, while the window still exists.
        if (tracking_) ReleaseCapture();
        if (focused_) DestroyCaret();
        tracking_ = focused_ = false;
        return 0;
    case WM_SETTEXT: return onSetText(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return onGetText(wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return text_.length();
    case WM_SETFONT: onSetFont(HFONT(wParam), lParam != 0); return 0;
    case WM_GETFONT: return font_;
    case WM_PAINT: onPaint(); return 0;
    case WM_ERASEBKGND: return 1; // the paint fills the whole client area
    case WM_SETFOCUS: onSetFocus(); return 0;
    case WM_KILLFOCUS: onKillFocus(); return 0;
    case WM_SIZE: onSize(); return 0;
    case WM_ENABLE: redraw(); return 0;
    case WM_GETDLGCODE: return onGetDlgCode(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN: onKeyDown(wParam); return 0;
    case WM_CHAR: onChar(BYTE(wParam)); return 0;
    case WM_LBUTTONDOWN: onLButtonDown(mousePoint(lParam), wParam); return 0;
    case WM_LBUTTONDBLCLK: onLButtonDblClk(mousePoint(lParam)); return 0;
    case WM_MOUSEMOVE: onMouseMove(mousePoint(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: onLButtonUp(); return 0;
    // The high byte is signed: 0xFF is -1 step.
    case WM_MOUSEWHEEL: onMouseWheel(static_cast<std::int8_t>(HIBYTE(wParam))); return 0;
    case WM_HSCROLL: onHScroll(wParam, LOWORD(lParam)); return 0;
    case WM_VSCROLL: onScroll(wParam); return 0;
    case WM_COPY: copySelection(); return 0;
    case WM_CUT: cutSelection(); return 0;
    case WM_PASTE: pasteClipboard(); return 0;
    case WM_CLEAR: clearSelection(); return 0;
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO: return FALSE; // no undo buffer is kept
    // Start in the low word, end in the high: a selection from 3 to 7 gives 0x00070003.
    case EM_GETSEL: return LRESULT(MAKELONG(WORD(text_.selStart()), WORD(text_.selEnd())));
    case EM_SETSEL: return onSetSel(wParam, LOWORD(lParam), HIWORD(lParam));
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = formatRect();
        return 0;
    case EM_SCROLL: return onScroll(wParam);
    case EM_LINESCROLL:
        // Both words are signed, so 0xFFFF moves back by one.
        return onLineScroll(static_cast<std::int16_t>(LOWORD(lParam)),
                            static_cast<std::int16_t>(HIWORD(lParam)));
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_GETLINECOUNT: return text_.lineCount();
    case EM_LINEINDEX: {
        // 0xFFFF asks for the caret's line. With 3 lines, index 2 is the last valid one and 3
        // gives -1.
        const int line = LOWORD(wParam) == 0xFFFF ? text_.lineOf(text_.caret()) : LOWORD(wParam);
        return line < text_.lineCount() ? text_.lineStart(line) : -1;
    }
    case EM_LINELENGTH: return onLineLength(wParam);
    case EM_LINEFROMCHAR:
        // Here 0xFFFF means the line where the selection starts, not the caret's.
        return text_.lineOf(LOWORD(wParam) == 0xFFFF ? text_.selStart() : LOWORD(wParam));
    case EM_GETLINE: return onGetLine(wParam, reinterpret_cast<LPSTR>(lParam));
    case EM_LIMITTEXT: text_.setLimit(wParam); return 0;
    case EM_REPLACESEL: {
        auto* s = reinterpret_cast<LPCSTR>(lParam);
        // Goes straight to text_, so the read-only, letter case and width rules of userReplace()
        // do not apply. Null text counts as empty.
        const auto r = text_.replaceSelection(s ? s : "");
        if (r.changed) {
            modified_ = true;
            afterChange(true);
        }
        // An insertion can be both changed and truncated; EN_MAXTEXT then comes after EN_UPDATE
        // and EN_CHANGE.
        if (r.truncated && !destroyed_) notify(EN_MAXTEXT);
        return 0;
    }
    case EM_GETFIRSTVISIBLELINE: return firstVisible();
    case EM_SETREADONLY: return onSetReadOnly(wParam != 0);
    default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
}

} // namespace user
