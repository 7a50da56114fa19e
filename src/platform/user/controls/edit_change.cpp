// Changes to the edit control's text and the notifications that follow them.
#include "platform/user/controls/edit.h"

#include "platform/text/codepage.h"
#include "platform/user/controls/edit_line.h"

#include <string>

namespace user {

void EditControl::notify(WORD code) {
    const HWND parent = GetParent(hwnd_);
    if (!parent || destroyed_) return;
    SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd_)), MAKELPARAM(hwnd_, code));
}

void EditControl::userReplace(std::string_view insert) {
    if (readOnly()) return;
    std::string mapped(insert);
    const DWORD s = style();
    if (s & (ES_UPPERCASE | ES_LOWERCASE)) {
        for (char& c : mapped) {
            const auto b = static_cast<unsigned char>(c);
            c = static_cast<char>((s & ES_UPPERCASE) ? text::ansiUpper(b) : text::ansiLower(b));
        }
    }
    // A field that does not scroll sideways takes no more than it can show.
    const bool boundedByWidth = !scrollsSideways();
    const EditText before = boundedByWidth ? text_ : EditText(multiLine_);
    const auto replaced = text_.replaceSelection(mapped);
    if (replaced.changed && boundedByWidth) {
        EditMeasureDC dc(hwnd_, fontOrSystem());
        const RECT r = formatRect();
        if (EditLine(dc.get(), tabWidth(), lineText(0)).width() + caretWidth() > r.right - r.left) {
            text_ = before;
            notify(EN_MAXTEXT);
            return;
        }
    }
    if (replaced.changed) {
        modified_ = true;
        goalX_ = -1;
        afterChange(true);
    }
    if (replaced.truncated) notify(EN_MAXTEXT);
}

void EditControl::afterChange(bool byUser) {
    measureLines();
    if (byUser) scrollCaretIntoView();
    updateScrollBar();
    placeCaret();
    // The old order: EN_UPDATE before the new text is shown, EN_CHANGE after.
    notify(EN_UPDATE);
    if (destroyed_) return;
    redraw();
    notify(EN_CHANGE);
}

} // namespace user
