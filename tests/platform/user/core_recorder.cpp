// The recording test windows of the window core's tests.
#include "core_recorder.h"

#include "platform/user/dialog_mode.h"

#include <map>

namespace coretest {

namespace {

// The hook set by setAnswer. It may be empty, which is why coreAnswer tests it before calling it.
Answer& answer() {
    static Answer a;
    return a;
}

// The test's answer first; while IsDialogMessage runs, the dialog's defaults.
bool coreAnswer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* r) {
    // A hook that returns false has declined the message, which then goes on to the dialog check
    // below.
    if (answer() && answer()(hwnd, message, wParam, lParam, r)) return true;
    // Returning false leaves the message to the recording window's own handling. DefDlgProc is
    // thus used only while a dialog message is being processed.
    if (!user::inDialogMessage()) return false;
    *r = DefDlgProc(hwnd, message, wParam, lParam);
    return true;
}

// Check marks by button handle. An entry appears with the first click on an automatic check box;
// until then fakeButtonChecked reports 0.
std::map<HWND, int>& checks() {
    static std::map<HWND, int> c;
    return c;
}

// The answers to WM_GETDLGCODE. makeFakeButton fills them in after CreateWindow returns, so a
// query during creation gets 0.
std::map<HWND, LRESULT>& codes() {
    static std::map<HWND, LRESULT> c;
    return c;
}

void notifyClick(HWND hwnd) {
    const DWORD type = DWORD(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
    // Toggled before the parent is told, so that a handler of BN_CLICKED already reads the new
    // state.
    if (type == BS_AUTOCHECKBOX) checks()[hwnd] ^= 1;
    // The 16-bit packing: the id alone in wParam, the handle in the low word of lParam and the
    // notification in the high word.
    SendMessage(GetParent(hwnd), WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, BN_CLICKED));
}

LRESULT fakeButton(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    log().push_back(Logged{hwnd, message, wParam, lParam});
    switch (message) {
    case WM_GETDLGCODE: return codes()[hwnd];
    case WM_LBUTTONDOWN:
        // With the capture, the button also gets a release that happens outside it.
        SetCapture(hwnd);
        if (GetFocus() != hwnd) SetFocus(hwnd);
        return 0;
    case WM_LBUTTONUP: {
        // Has to be read before ReleaseCapture, after which the question could no longer be
        // answered.
        const bool captured = GetCapture() == hwnd;
        ReleaseCapture();
        RECT r;
        GetClientRect(hwnd, &r);
        // The words are signed: a release 5 pixels left of the button arrives as 65531 and must
        // become -5.
        const POINT p{std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))};
        if (captured && PtInRect(&r, p)) notifyClick(hwnd);
        return 0;
    }
    case WM_KEYUP:
        if (wParam == VK_SPACE) notifyClick(hwnd);
        return 0;
    case WM_SETFOCUS:
        SendMessage(GetParent(hwnd), WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)),
                    MAKELPARAM(hwnd, 0x7777)); // a focus notification of the test
        return 0;
    // Drops the state with the window, so that a later window given the same handle does not
    // inherit it.
    case WM_NCDESTROY:
        checks().erase(hwnd);
        codes().erase(hwnd);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

std::vector<Logged>& log() {
    return script::received();
}

std::vector<Logged> logOf(UINT message, HWND hwnd) {
    return script::receivedOf(message, hwnd);
}

void clearLog() {
    log().clear();
}

void setAnswer(Answer a) {
    answer() = std::move(a);
}

// The three classes differ in their class style alone and share coreAnswer.
void registerClasses() {
    script::registerRecordingClass("CoreTest", COLOR_WINDOW);
    script::registerRecordingClass("CoreTestDbl", COLOR_WINDOW, CS_DBLCLKS);
    script::registerRecordingClass("CoreTestOwn", COLOR_WINDOW, CS_OWNDC);
    script::answerWith(coreAnswer);
}

void registerFakeButton() {
    WNDCLASS wc;
    wc.lpfnWndProc = fakeButton;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "FakeButton";
    RegisterClass(&wc);
}

void freshPlatform() {
    setAnswer(nullptr); // the last test's hook may point into a finished test
    script::resetPlatform();
    // The log and maps are emptied after the reset, so anything old windows leave behind during it
    // goes too.
    clearLog();
    checks().clear();
    codes().clear();
    registerClasses();
    registerFakeButton();
}

HWND makeTop(const char* title, DWORD style, int w, int h) {
    return CreateWindow("CoreTest", title, style, 10, 10, w, h, 0, 0, 0, nullptr);
}

HWND makeChild(HWND parent, int id, int x, int y, int w, int h, DWORD style, const char* cls,
               const char* text) {
    return CreateWindow(cls, text, WS_CHILD | style, x, y, w, h, parent, HMENU(id), 0, nullptr);
}

HWND makeFakeButton(HWND parent, int id, const char* text, LRESULT dlgCode, DWORD style, int x,
                    int y) {
    const HWND h = CreateWindow("FakeButton", text, WS_CHILD | WS_VISIBLE | style, x, y, 60, 20,
                                parent, HMENU(id), 0, nullptr);
    codes()[h] = dlgCode;
    return h;
}

int fakeButtonChecked(HWND button) {
    // Uses find instead of the index operator, so that asking about a button adds no entry.
    const auto it = checks().find(button);
    return it == checks().end() ? 0 : it->second;
}

} // namespace coretest
