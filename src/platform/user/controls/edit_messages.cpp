// The edit control's messages about its text, selection, lines and font.
#include "platform/user/controls/edit.h"

#include <algorithm>
#include <cstring>

namespace user {

LRESULT EditControl::onCreate(const CREATESTRUCT* cs) {
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::string_view initial(cs->lpszName);
        text_.setText(initial.substr(0, std::size_t(EditText::hardLimit)));
    }
    measureLines();
    updateScrollBar();
    return 0;
}

LRESULT EditControl::onSetText(LPCSTR text) {
    const std::string_view s = text ? std::string_view(text) : std::string_view();
    if (!text_.setText(s)) {
        notify(EN_ERRSPACE);
        return FALSE;
    }
    xOffset_ = 0;
    topLine_ = 0;
    goalX_ = -1;
    modified_ = false;
    afterChange(false);
    return TRUE;
}

LRESULT EditControl::onGetText(int size, LPSTR buffer) const {
    if (!buffer || size <= 0) return 0;
    const int n = std::min(text_.length(), size - 1);
    std::memcpy(buffer, text_.text().data(), std::size_t(n));
    buffer[n] = '\0';
    return n;
}

void EditControl::onSetFont(HFONT font, bool redrawNow) {
    font_ = font;
    measureLines();
    if (focused_) {
        DestroyCaret();
        CreateCaret(hwnd_, 0, caretWidth(), lineHeight_);
        placeCaret();
        ShowCaret(hwnd_);
    }
    updateScrollBar();
    if (redrawNow) redraw();
}

LRESULT EditControl::onSetSel(WPARAM noScroll, WORD start, WORD end) {
    // The words are 16-bit: 0xFFFF is -1. Start -1 drops the selection, end -1
    // (or anything past the text) is the end of the text.
    if (start == 0xFFFF)
        text_.moveCaret(text_.caret(), false);
    else
        text_.select(start, end == 0xFFFF ? text_.length() : int(end));
    goalX_ = -1;
    if (noScroll == 0) scrollCaretIntoView();
    placeCaret();
    redraw();
    return TRUE;
}

LRESULT EditControl::onGetLine(int line, LPSTR buffer) const {
    if (!buffer || line < 0 || line >= text_.lineCount()) return 0;
    WORD room = 0;
    std::memcpy(&room, buffer, sizeof room); // the first word holds the buffer's size
    const std::string_view s = text_.lineText(line);
    const int n = std::min<int>(static_cast<int>(s.size()), room);
    std::memcpy(buffer, s.data(), std::size_t(n));
    return n;
}

LRESULT EditControl::onLineLength(WORD offset) const {
    if (offset != 0xFFFF) return text_.lineLength(text_.lineOf(offset));
    // -1: the characters left unselected on the lines the selection touches.
    const int s = text_.selStart();
    const int e = text_.selEnd();
    const int before = s - text_.lineStart(text_.lineOf(s));
    const int after = std::max(0, text_.lineEnd(text_.lineOf(e)) - e);
    return before + after;
}

LRESULT EditControl::onLineScroll(int lines, int chars) {
    if (!multiLine_) return FALSE;
    const int top = std::clamp(topLine_ + lines, 0, text_.lineCount() - 1);
    const int x = std::clamp(xOffset_ + chars * aveCharWidth_, 0, maxXOffset());
    scrollTo(x, top);
    placeCaret();
    return TRUE;
}

LRESULT EditControl::onScroll(WORD code) {
    if (!multiLine_) return FALSE;
    int by = 0;
    switch (code) {
    case SB_LINEUP: by = -1; break;
    case SB_LINEDOWN: by = 1; break;
    case SB_PAGEUP: by = -visibleLines(); break;
    case SB_PAGEDOWN: by = visibleLines(); break;
    default: return FALSE;
    }
    const int old = topLine_;
    scrollTo(xOffset_, std::clamp(topLine_ + by, 0, text_.lineCount() - 1));
    placeCaret();
    return LRESULT(MAKELONG(WORD(std::int16_t(topLine_ - old)), TRUE));
}

LRESULT EditControl::onSetReadOnly(bool readOnly) {
    const DWORD s = style();
    SetWindowLong(hwnd_, GWL_STYLE, LONG(readOnly ? (s | ES_READONLY) : (s & ~ES_READONLY)));
    return TRUE;
}

LRESULT EditControl::onGetDlgCode(const MSG* msg) const {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!multiLine_) return code; // Enter, Esc and Tab stay with the dialog
    // A multi-line box keeps Enter and the other keys; Esc and Tab are left to
    // the dialog so that they still cancel and move the focus.
    const bool dialogKey = msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
                           (msg->wParam == VK_ESCAPE || msg->wParam == VK_TAB);
    if (!dialogKey) code |= DLGC_WANTALLKEYS;
    return code;
}

} // namespace user
