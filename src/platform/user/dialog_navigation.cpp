// Moving through a dialog's controls: the tab order, groups, mnemonics, and
// DefDlgProc with its memory of the focused control.
#include "platform/text/codepage.h"
#include "platform/user/dialog_keys.h"
#include "platform/user/focus_state.h"
#include "platform/user/window_geometry.h"

#include <algorithm>

namespace user {

namespace {

// Finds which control comes next and moves the focus there. The searches work on the dialog's
// direct children in list order: childHolding maps the focus, which may lie deeper, to such a
// child, and step walks on from it in a circle until a control passes a test. Tab order, arrow
// groups and static labels share that walk, while findMnemonic has its own loop because it must
// ask controls for their WM_GETDLGCODE. DefDlgProc uses these searches together with the window's
// remembered focus, and passes what it does not handle to DefWindowProc.
bool usable(Window* w) {
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying;
}

// The direct child of `dialog` that holds `hwnd`, or 0.
HWND childHolding(HWND dialog, HWND hwnd) {
    for (Window* w = findWindow(hwnd); w; w = findWindow(w->parent))
        if (w->parent == dialog) return w->handle;
    return 0;
}

// Tries each entry once and comes to `from` last, so a sole match returns itself. Returns 0 for an
// empty list or when nothing is accepted.
HWND step(const std::vector<HWND>& list, HWND from, bool previous, bool (*accept)(Window*)) {
    const int n = int(list.size());
    if (n == 0) return 0;
    const auto it = std::find(list.begin(), list.end(), from);
    // If `from` is not in the list, the start lies just outside it: with n = 3, going forward
    // turns -1 into index 0, and going back turns 3 into (3 - 1 + 3) % 3 = 2, the last entry.
    int i = it == list.end() ? (previous ? n : -1) : int(it - list.begin());
    for (int k = 0; k < n; ++k) {
        i = previous ? (i - 1 + n) % n : (i + 1) % n;
        if (accept(findWindow(list[std::size_t(i)]))) return list[std::size_t(i)];
    }
    return 0;
}

bool tabStop(Window* w) {
    return usable(w) && (w->style & WS_TABSTOP);
}

} // namespace

// A doubled ampersand stands for a literal one and is skipped as a pair: "Save && E&xit" gives
// 'X'. A lone ampersand at the end has no letter after it and is ignored.
unsigned char mnemonicLetter(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text::ansiUpper(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

HWND findMnemonic(HWND dialog, unsigned char ch) {
    Window* d = findWindow(dialog);
    if (!d || ch == 0) return 0;
    const unsigned char want = text::ansiUpper(ch);
    // A copy, because the WM_GETDLGCODE messages below run control code that may create or destroy
    // children.
    const std::vector<HWND> list = d->children;
    const HWND from = childHolding(dialog, GetFocus());
    const int n = int(list.size());
    const auto it = std::find(list.begin(), list.end(), from);
    int i = it == list.end() ? -1 : int(it - list.begin());
    for (int k = 0; k < n; ++k) {
        i = (i + 1) % n;
        Window* w = findWindow(list[std::size_t(i)]);
        if (!usable(w)) continue;
        const LRESULT code = SendMessage(w->handle, WM_GETDLGCODE, 0, 0);
        // A static text with SS_NOPREFIX shows its ampersands as they are, so it has no mnemonic.
        if ((code & DLGC_STATIC) && (w->style & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
        // Looked up again, since the control may have been destroyed while answering.
        if (!(w = findWindow(list[std::size_t(i)]))) continue;
        if (mnemonicLetter(w->text) == want) return w->handle;
    }
    return 0;
}

void dialogSetFocus(HWND control) {
    // The selection runs from 0 to 0xFFFF, the whole text, and is made before the control receives
    // the focus.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    SetFocus(control);
}

HWND nextTabStopAfter(HWND dialog, HWND control) {
    Window* d = findWindow(dialog);
    return d ? step(d->children, control, false, tabStop) : 0;
}

} // namespace user

using user::findWindow;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    user::Window* d = findWindow(dialog);
    if (!d) return 0;
    const HWND from = user::childHolding(dialog, control);
    const HWND next = user::step(d->children, from, previous != FALSE, user::tabStop);
    // Falls back to the starting child when no tab stop is usable; the result is 0 if there was
    // none either. tabKey therefore compares the result with its start.
    return next ? next : from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    user::Window* d = findWindow(dialog);
    if (!d) return 0;
    const HWND from = user::childHolding(dialog, control);
    const auto& list = d->children;
    const auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end()) return 0;
    // The group: from the nearest WS_GROUP control at or before `from` up to the next one.
    std::size_t first = std::size_t(it - list.begin());
    while (first > 0) {
        user::Window* w = findWindow(list[first]);
        if (w && (w->style & WS_GROUP)) break;
        --first;
    }
    // Starts one past the first control, whose own WS_GROUP must not end the group. With A(group),
    // B, C, D(group) and the focus on C, `first` goes from 2 to 0 and `last` stops at 3; the group
    // is A, B, C, and the next control after C is A.
    std::size_t last = first + 1;
    while (last < list.size()) {
        user::Window* w = findWindow(list[last]);
        if (w && (w->style & WS_GROUP)) break;
        ++last;
    }
    const std::vector<HWND> group(list.begin() + std::ptrdiff_t(first),
                                  list.begin() + std::ptrdiff_t(last));
    const HWND next = user::step(group, from, previous != FALSE, user::usable);
    return next ? next : from;
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam)) {
            if (user::restoreLastFocus(hwnd)) return 0;
            const HWND first = user::firstTabStop(hwnd);
            if (first)
                user::dialogSetFocus(first);
            else
                SetFocus(hwnd);
        }
        return 0;
    // The dialog itself does not keep the focus if a control can take it: first the remembered
    // one, provided it is still a visible, enabled child, then the first tab stop.
    case WM_SETFOCUS: {
        user::Window* w = findWindow(hwnd);
        const HWND last = w ? w->lastFocus : 0;
        if (last != 0 && last != hwnd && IsChild(hwnd, last) && IsWindowVisible(last) &&
            IsWindowEnabled(last)) {
            SetFocus(last);
        } else if (const HWND first = user::firstTabStop(hwnd)) {
            user::dialogSetFocus(first);
        }
        return 0;
    }
    case WM_NEXTDLGCTL: {
        const HWND target =
            LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
        if (target) user::dialogSetFocus(target);
        return 0;
    }
    case WM_CLOSE: return 0; // a dialog is not destroyed by its close request
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// A missing control yields 0, so IsDlgButtonChecked reports an absent button as unchecked.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, WPARAM(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (const HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    // Emptied first, so the caller has a valid string even when the control does not exist.
    if (buffer && size > 0) buffer[0] = '\0';
    const HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, size) : 0;
}
