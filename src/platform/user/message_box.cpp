// MessageBox: a top-level window with an icon, the text and its buttons, run
// by a message loop of its own until a button, Enter, Esc or the close box ends it.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/message_box_layout.h"
#include "platform/user/stock_icons.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <algorithm>
#include <map>
#include <vector>

namespace user {

namespace {

constexpr char kBoxClass[] = "#MessageBox";
constexpr int kTextId = 0xFFFF;
// The platform's own caption for a box given none: the German word for "error".
constexpr char kDefaultCaption[] = "Fehler";

// One open message box; boxes may nest (a box opened from a handler that runs meanwhile).
struct Box {
    HWND hwnd = 0;
    HICON icon = 0;
    HBRUSH background = 0;
    POINT iconAt;
    std::vector<int> ids;
    int cancelResult = 0;
    HWND defaultButton = 0;
    HWND lastFocus = 0;
    int result = 0;
    bool done = false;
    bool windowGone = false; // WM_NCDESTROY came: the handle may belong to another window now
};

// The boxes open now, by window. Entries live while their box's loop runs.
std::map<HWND, Box*>& openBoxes() {
    static std::map<HWND, Box*> boxes;
    return boxes;
}

Box* boxOf(HWND hwnd) {
    const auto it = openBoxes().find(hwnd);
    return it == openBoxes().end() ? nullptr : it->second;
}

// The answer when the box ends without a button: the cancel answer, else the first button.
int fallbackResult(const Box& box) {
    if (box.cancelResult) return box.cancelResult;
    return box.ids.empty() ? IDOK : box.ids.front();
}

void finish(Box& box, int result) {
    if (box.done) return;
    box.done = true;
    box.result = result;
}

LRESULT onCommand(Box& box, WPARAM id, LPARAM lParam) {
    if (HIWORD(lParam) != BN_CLICKED) return 0;
    if (std::find(box.ids.begin(), box.ids.end(), int(id)) != box.ids.end())
        finish(box, id);
    else if (id == IDCANCEL && box.cancelResult)
        finish(box, box.cancelResult);
    return 0;
}

// The box is white with the window text colour, for its own background and its controls.
LRESULT onCtlColor(const Box& box, HDC hdc) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    return box.background;
}

LRESULT onEraseBackground(HWND hwnd, HDC hdc) {
    const LRESULT brush = SendMessage(hwnd, WM_CTLCOLOR, hdc, MAKELPARAM(hwnd, CTLCOLOR_MSGBOX));
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(hdc, &client, brush ? HBRUSH(brush) : HBRUSH(COLOR_WINDOW + 1));
    return 1;
}

LRESULT onPaint(const Box& box) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(box.hwnd, &ps);
    if (box.icon) DrawIcon(hdc, box.iconAt.x, box.iconAt.y, box.icon);
    EndPaint(box.hwnd, &ps);
    return 0;
}

LRESULT onActivate(Box& box, WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(box.hwnd, focus)) box.lastFocus = focus;
        return DefWindowProc(box.hwnd, WM_ACTIVATE, wParam, lParam);
    }
    DefWindowProc(box.hwnd, WM_ACTIVATE, wParam, lParam);
    // Back to the button that had the focus, else the default one.
    SetFocus(IsWindow(box.lastFocus) && IsChild(box.hwnd, box.lastFocus) ? box.lastFocus
                                                                         : box.defaultButton);
    return 0;
}

LRESULT boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = boxOf(hwnd);
    if (!box) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: return onCommand(*box, wParam, lParam);
    case WM_CLOSE:
        // The close box counts as Esc; a box without a cancel answer stays.
        if (box->cancelResult) finish(*box, box->cancelResult);
        return 0;
    case WM_CTLCOLOR: return onCtlColor(*box, HDC(wParam));
    case WM_ERASEBKGND: return onEraseBackground(hwnd, HDC(wParam));
    case WM_PAINT: return onPaint(*box);
    case WM_ACTIVATE: return onActivate(*box, wParam, lParam);
    case WM_DESTROY:
        // Destroyed by someone else while its loop runs: end it, and wake the
        // loop, which may be waiting for a message that never comes.
        if (!box->done) PostMessage(0, WM_NULL, 0, 0);
        finish(*box, fallbackResult(*box));
        return 0;
    case WM_NCDESTROY:
        box->windowGone = true;
        openBoxes().erase(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ensureBoxClass() {
    WNDCLASS existing;
    if (GetClassInfo(0, kBoxClass, &existing)) return;
    WNDCLASS wc;
    wc.lpfnWndProc = boxProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW());
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = kBoxClass;
    RegisterClass(&wc);
}

HWND topLevelOf(HWND hwnd) {
    if (!hwnd || !IsWindow(hwnd)) return 0;
    while ((DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) && GetParent(hwnd))
        hwnd = GetParent(hwnd);
    return hwnd;
}

// Makes the box window, hidden, with its text and buttons, centred on the screen.
bool buildBox(Box& box, HWND owner, const char* text, const char* caption, UINT flags) {
    const MessageBoxButtons set = messageBoxButtonsFor(flags);
    const UINT iconType = flags & MB_ICONMASK;
    const MessageBoxLayout layout = layoutMessageBox(text, iconType != 0, set.buttons);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    box.hwnd = CreateWindowEx(WS_EX_DLGMODALFRAME, kBoxClass, caption, style, 0, 0,
                              layout.client.cx, layout.client.cy, owner, 0, 0, nullptr);
    if (!box.hwnd) return false;
    openBoxes()[box.hwnd] = &box;
    box.cancelResult = set.cancelResult;
    box.background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    if (iconType)
        box.icon =
            createStockIcon(iconType == MB_ICONHAND ? StockIcon::StopSign : StockIcon::Notice);
    box.iconAt = layout.icon;

    const HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    const RECT& t = layout.text;
    const HWND label =
        CreateWindow("Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, t.left, t.top,
                     t.right - t.left, t.bottom - t.top, box.hwnd, HMENU(kTextId), 0, nullptr);
    if (label) SendMessage(label, WM_SETFONT, font, 0);
    for (std::size_t i = 0; i < set.buttons.size(); ++i) {
        const bool isDefault = int(i) == set.defaultIndex;
        const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                                  (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        const RECT& r = layout.buttons[i];
        const HWND button = CreateWindow("Button", set.buttons[i].label, buttonStyle, r.left, r.top,
                                         r.right - r.left, r.bottom - r.top, box.hwnd,
                                         HMENU(set.buttons[i].id), 0, nullptr);
        if (!button) continue;
        SendMessage(button, WM_SETFONT, font, 0);
        box.ids.push_back(set.buttons[i].id);
        if (isDefault || !box.defaultButton) box.defaultButton = button;
    }

    // The outer size adds the frame and caption the window system gives this style.
    RECT outer, client;
    GetWindowRect(box.hwnd, &outer);
    GetClientRect(box.hwnd, &client);
    const int width = layout.client.cx + (outer.right - outer.left) - client.right;
    const int height = layout.client.cy + (outer.bottom - outer.top) - client.bottom;
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    MoveWindow(box.hwnd, x, y, width, height, FALSE);
    return true;
}

void runLoop(Box& box) {
    MSG msg;
    while (!box.done) {
        if (box.windowGone) {
            finish(box, fallbackResult(box));
            break;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            // A quit ends the box and stays in the queue for the caller's own loop.
            PostQuitMessage(int(msg.wParam));
            finish(box, fallbackResult(box));
            break;
        }
        // Messages of every other window of the thread are dispatched as usual.
        if (!IsDialogMessage(box.hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void releaseBox(Box& box) {
    if (box.hwnd && !box.windowGone) DestroyWindow(box.hwnd);
    const auto it = openBoxes().find(box.hwnd);
    if (it != openBoxes().end() && it->second == &box) openBoxes().erase(it);
    if (box.icon) gdi::destroyIcon(box.icon);
    if (box.background) DeleteObject(box.background);
}

} // namespace

} // namespace user

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    user::ensureBoxClass();
    const HWND ownerWindow = user::topLevelOf(owner);
    const HWND previousFocus = GetFocus();
    const HWND previousActive = GetActiveWindow();

    user::Box box;
    if (!user::buildBox(box, ownerWindow, text ? text : "",
                        caption ? caption : user::kDefaultCaption, flags)) {
        user::releaseBox(box);
        return 0; // the old answer when no box can be made
    }
    // With an owner, the owner takes no input while the box is open; without
    // one, every window of the program stays usable.
    const bool disableOwner = ownerWindow && IsWindowEnabled(ownerWindow);
    if (disableOwner) EnableWindow(ownerWindow, FALSE);
    // On the desktop the box is a dialog kept above its owner, or, without
    // one, above every window of the program, whichever of them the user
    // clicks: it never goes behind them, and they still get their input.
    display::backend().setDialogOver(user::surfaceOf(box.hwnd), user::surfaceOf(ownerWindow));
    MessageBeep(flags & MB_ICONMASK);
    ShowWindow(box.hwnd, SW_SHOW);
    if (box.defaultButton) SetFocus(box.defaultButton);

    user::runLoop(box);

    if (disableOwner) EnableWindow(ownerWindow, TRUE);
    user::releaseBox(box);
    if (previousFocus && IsWindow(previousFocus))
        SetFocus(previousFocus);
    else if (previousActive && IsWindow(previousActive))
        SetActiveWindow(previousActive);
    return box.result;
}

void MessageBeep(UINT) {
    // No sound: the stand-in has no speaker of its own.
}
