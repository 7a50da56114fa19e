// IsDialogMessage: the old dialog keyboard rules for a window and its
// controls, and DispatchMessage. WM_GETDLGCODE decides what a control keeps.
#include "platform/user/dialog_keys.h"
#include "platform/user/dialog_mode.h"
#include "platform/user/window_geometry.h"

namespace user {

namespace {

// Counts the IsDialogMessage calls that are dispatching right now.
class DialogScope {
  public:
    // Remembers the outer depth, so nested calls count up and each destructor restores exactly
    // what it found, also when an exception leaves the scope.
    DialogScope() : saved_(core().dialogDepth) { core().dialogDepth = saved_ + 1; }
    ~DialogScope() { core().dialogDepth = saved_; }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

  private:
    int saved_;
};

// Calls the window procedure directly. A message whose window has gone in the meantime is dropped
// with the result 0.
LRESULT dispatchNow(const MSG* msg) {
    Window* w = findWindow(msg->hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Uses the 16-bit packing: the id in wParam, the control's handle in the low word of lParam and
// the notification in the high word.
void clickCommand(HWND dialog, HWND control) {
    SendMessage(dialog, WM_COMMAND, WPARAM(GetDlgCtrlID(control)), MAKELPARAM(control, BN_CLICKED));
}

bool usableControl(HWND hwnd) {
    return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

// Enter: the focused push button, else the default push button, else IDOK.
void enterKey(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus != dialog && isSelfOrDescendant(dialog, focus)) {
        const LRESULT code = SendMessage(focus, WM_GETDLGCODE, 0, 0);
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            if (usableControl(focus)) clickCommand(dialog, focus);
            // A focused push button that is hidden or disabled still uses up the key; the default
            // button is not tried in its place.
            return;
        }
    }
    Window* d = findWindow(dialog);
    // Works on a copy, since the messages sent in the loop can change the child list.
    const std::vector<HWND> children = d ? d->children : std::vector<HWND>{};
    for (HWND c : children) {
        if (!(SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) continue;
        if (usableControl(c)) clickCommand(dialog, c);
        // The first default push button decides, even when it cannot be used: Enter then does
        // nothing and IDOK is not sent.
        return;
    }
    const HWND ok = GetDlgItem(dialog, IDOK);
    if (ok && !usableControl(ok)) return;
    // Sent even when the dialog has no IDOK control; lParam is 0 in that case.
    SendMessage(dialog, WM_COMMAND, IDOK, ok ? MAKELPARAM(ok, BN_CLICKED) : 0);
}

void tabKey(HWND dialog, bool previous) {
    const HWND focus = GetFocus();
    // With the focus outside the controls the search starts from 0, so Tab finds the first tab
    // stop and Shift+Tab the last.
    const HWND from = isSelfOrDescendant(dialog, focus) && focus != dialog ? focus : HWND(0);
    const HWND next = GetNextDlgTabItem(dialog, from, previous ? TRUE : FALSE);
    if (next != 0 && next != from) dialogSetFocus(next);
}

void arrowKey(HWND dialog, bool previous) {
    const HWND focus = GetFocus();
    if (focus == dialog || !isSelfOrDescendant(dialog, focus)) return;
    const HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    if (next == 0 || next == focus) return;
    dialogSetFocus(next);
    // A radio button reached by an arrow key is also clicked, by a simulated press and release at
    // its top left corner, so the selection follows the focus.
    if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
        SendMessage(next, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(next, WM_LBUTTONUP, 0, 0);
    }
}

// A control's mnemonic: a push button is clicked where it is, a check box or a
// radio button takes the focus and is clicked, a static text hands the focus on.
bool mnemonicKey(HWND dialog, unsigned char ch) {
    const HWND c = findMnemonic(dialog, ch);
    if (c == 0) return false;
    const LRESULT code = SendMessage(c, WM_GETDLGCODE, 0, 0);
    // Statics are tested first because they cannot take the focus themselves: "&Name:" sends it to
    // the next tab stop after the label.
    if ((code & DLGC_STATIC) && !(code & DLGC_BUTTON)) {
        if (const HWND next = nextTabStopAfter(dialog, c)) dialogSetFocus(next);
        return true;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        clickCommand(dialog, c);
        return true;
    }
    dialogSetFocus(c);
    if (code & DLGC_BUTTON) {
        SendMessage(c, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessage(c, WM_LBUTTONUP, 0, 0);
    }
    return true;
}

// Returns true when the dialog has used the key up; false lets IsDialogMessage translate and
// dispatch it normally.
bool handleKey(HWND dialog, MSG* m) {
    if (m->message != WM_KEYDOWN && m->message != WM_CHAR && m->message != WM_SYSCHAR) return false;
    const LRESULT code = SendMessage(m->hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(m));
    // Tested before DLGC_WANTALLKEYS, so Alt plus a letter reaches the mnemonics even from a
    // control that wants every key.
    if (m->message == WM_SYSCHAR) return mnemonicKey(dialog, static_cast<unsigned char>(m->wParam));
    if (code & DLGC_WANTALLKEYS) return false;
    if (m->message == WM_CHAR) {
        // Plain characters work as mnemonics unless the control takes text. Codes up to the space
        // (32) are left out, which covers Tab (9), Enter (13) and Escape (27) arriving as WM_CHAR.
        if ((code & DLGC_WANTCHARS) || m->wParam <= ' ') return false;
        return mnemonicKey(dialog, static_cast<unsigned char>(m->wParam));
    }
    switch (m->wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB) return false;
        tabKey(dialog, GetKeyState(VK_SHIFT) < 0);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        arrowKey(dialog, m->wParam == VK_LEFT || m->wParam == VK_UP);
        return true;
    case VK_RETURN: enterKey(dialog); return true;
    case VK_ESCAPE: SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); return true;
    default: return false;
    }
}

} // namespace

bool inDialogMessage() {
    return core().dialogDepth > 0;
}

} // namespace user

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !user::findWindow(dialog) || !user::isSelfOrDescendant(dialog, msg->hwnd))
        return FALSE;
    // Opened before the key handling, so that commands sent from there also see inDialogMessage()
    // as true.
    user::DialogScope scope;
    if (user::handleKey(dialog, msg)) return TRUE;
    TranslateMessage(msg);
    user::dispatchNow(msg);
    // TRUE means the message has been fully dealt with, here by dispatching it; the caller must
    // not dispatch it a second time.
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    // Dispatching from a loop of its own is outside the dialog handling.
    struct Outside {
        // A loop running inside a dialog message at depth 1 sees depth 0 during its dispatch, and
        // 1 is put back afterwards. Saving and restoring in a local object covers the exit by
        // exception too.
        int saved = user::core().dialogDepth;
        Outside() { user::core().dialogDepth = 0; }
        ~Outside() { user::core().dialogDepth = saved; }
    } outside;
    return user::dispatchNow(msg);
}
