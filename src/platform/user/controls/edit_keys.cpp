// Keyboard of the edit control: caret keys with and without Shift, Backspace
// and Delete, the clipboard keys, and typed characters (code page 1252 bytes).
#include "platform/user/controls/edit.h"

#include "platform/user/controls/edit_line.h"

#include <algorithm>

namespace user {

namespace {

bool isDown(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

void EditControl::moveTo(int pos, bool extend) {
    text_.moveCaret(pos, extend);
    goalX_ = -1;
    scrollCaretIntoView();
    placeCaret();
    redraw();
}

void EditControl::moveVertically(int lines, bool extend) {
    const int line = text_.lineOf(text_.caret());
    const int target = std::clamp(line + lines, 0, text_.lineCount() - 1);
    if (goalX_ < 0) goalX_ = caretX();
    const int goal = goalX_;
    if (lines < -1 || lines > 1) {
        // A page key turns the view by the same number of lines, the last
        // page filling the view.
        const int lastTop = std::max(0, text_.lineCount() - visibleLines());
        scrollTo(xOffset_, std::clamp(topLine_ + lines, 0, lastTop));
    }
    int pos = text_.caret();
    if (target != line) {
        EditMeasureDC dc(hwnd_, fontOrSystem());
        pos =
            text_.lineStart(target) + EditLine(dc.get(), tabWidth(), lineText(target)).posAt(goal);
    }
    moveTo(pos, extend);
    goalX_ = goal;
}

void EditControl::onKeyDown(WORD key) {
    const bool shift = isDown(VK_SHIFT);
    const bool ctrl = isDown(VK_CONTROL);
    const int caret = text_.caret();
    const int line = text_.lineOf(caret);
    switch (key) {
    case VK_LEFT: moveTo(ctrl ? text_.wordLeft(caret) : text_.prevPos(caret), shift); break;
    case VK_RIGHT: moveTo(ctrl ? text_.wordRight(caret) : text_.nextPos(caret), shift); break;
    case VK_HOME: moveTo(ctrl ? 0 : text_.lineStart(line), shift); break;
    case VK_END: moveTo(ctrl ? text_.length() : text_.lineEnd(line), shift); break;
    case VK_UP:
        if (multiLine_)
            moveVertically(-1, shift);
        else
            moveTo(text_.prevPos(caret), shift);
        break;
    case VK_DOWN:
        if (multiLine_)
            moveVertically(1, shift);
        else
            moveTo(text_.nextPos(caret), shift);
        break;
    case VK_PRIOR:
        if (multiLine_) moveVertically(-visibleLines(), shift);
        break;
    case VK_NEXT:
        if (multiLine_) moveVertically(visibleLines(), shift);
        break;
    case VK_BACK:
        if (readOnly()) break;
        if (!text_.hasSelection()) text_.select(text_.prevPos(caret), caret);
        userReplace("");
        break;
    case VK_DELETE:
        if (shift) {
            cutSelection();
            break;
        }
        if (readOnly()) break;
        if (!text_.hasSelection()) text_.select(caret, text_.nextPos(caret));
        userReplace("");
        break;
    case VK_INSERT:
        if (shift)
            pasteClipboard();
        else if (ctrl)
            copySelection();
        break;
    case 'C':
        if (ctrl) copySelection();
        break;
    case 'X':
        if (ctrl) cutSelection();
        break;
    case 'V':
        if (ctrl) pasteClipboard();
        break;
    case VK_RETURN:
        // Reaches a multi-line box only (a single-line field leaves Enter to the dialog).
        if (multiLine_ && !readOnly()) userReplace("\r\n");
        break;
    default: break;
    }
}

void EditControl::onChar(BYTE c) {
    // Control characters come with their keys, which onKeyDown has handled.
    if (c < 0x20 || c == 0x7F || readOnly()) return;
    const char byte = static_cast<char>(c);
    userReplace(std::string_view(&byte, 1));
}

} // namespace user
