/*
 * Gives the control tests one parent window whose records and settings sit in a single
 * process-wide State. freshParent has to come first: it clears that state and creates the window
 * which makeControl and runScript then use. While the window handles messages, parentAnswer fills
 * the lists that commands() and colourRequests() hand out by reference, so a test can read or
 * clear them between steps.
 */
#include "button_parent.h"

#include "platform/gdi/gdi.h"
#include "script/recording_window.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace buttontest {

namespace {

constexpr char kClass[] = "ButtonTestParent";

struct State {
    HWND parent = 0;
    HBRUSH grey = 0;
    bool answerGrey = false;
    std::vector<Command> commands;
    std::vector<ColourRequest> colours;
    std::function<void(const Command&)> onCommand;
    int presses = 0;
};

State& state() {
    static State s;
    return s;
}

// What the parent does beyond recording: commands, presses and colour
// requests noted, the grey answer when asked for.
bool parentAnswer(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    State& s = state();
    switch (message) {
    case WM_COMMAND: {
        // The 16-bit packing: the id is in wParam, the control in the low word of lParam and the
        // notification code in its high word.
        const Command c{int(wParam), HWND(LOWORD(lParam)), HIWORD(lParam)};
        s.commands.push_back(c);
        // The hook runs after the recording and gets the local copy, so it may clear commands()
        // without losing its argument.
        if (s.onCommand) s.onCommand(c);
        *result = 0;
        return true;
    }
    case WM_LBUTTONDOWN: ++s.presses; return false;
    case WM_CTLCOLOR: {
        const WORD type = HIWORD(lParam);
        s.colours.push_back(ColourRequest{HWND(LOWORD(lParam)), type});
        // Other types, such as a list box's, are recorded but left unanswered even while the grey
        // answer is on.
        const bool dialogLike =
            type == CTLCOLOR_BTN || type == CTLCOLOR_STATIC || type == CTLCOLOR_DLG;
        if (!s.answerGrey || !dialogLike) return false;
        UnrealizeObject(s.grey);
        SetBkMode(HDC(wParam), TRANSPARENT);
        SetTextColor(HDC(wParam), RGB(0, 0, 0));
        *result = s.grey;
        return true;
    }
    default: return false;
    }
}

} // namespace

HWND freshParent(int width, int height) {
    script::resetPlatform();
    State& s = state();
    s = State{};
    script::registerRecordingClass(kClass, COLOR_WINDOW);
    script::answerWith(parentAnswer);
    s.grey = CreateSolidBrush(kGrey);
    s.parent = CreateWindow(kClass, "Tafel", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 10, 10, width,
                            height, 0, 0, 0, nullptr);
    EXPECT_NE(s.parent, 0);
    // Make the client area exactly the size asked for.
    RECT outer, client;
    GetWindowRect(s.parent, &outer);
    GetClientRect(s.parent, &client);
    // The frame is outer size minus client size, and it is added to the size asked for. If a 320
    // wide window had a 314 wide client area, the frame would be 6 and the new outer width 326.
    MoveWindow(s.parent, outer.left, outer.top, width + (outer.right - outer.left) - client.right,
               height + (outer.bottom - outer.top) - client.bottom, FALSE);
    ShowWindow(s.parent, SW_SHOW);
    return s.parent;
}

HWND parent() {
    return state().parent;
}

HWND makeControl(const char* cls, const char* text, DWORD style, int id, RECT r) {
    const HWND h =
        CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, state().parent, HMENU(id), 0, nullptr);
    EXPECT_NE(h, 0) << cls << " " << text;
    return h;
}

std::vector<Command>& commands() {
    return state().commands;
}
std::vector<ColourRequest>& colourRequests() {
    return state().colours;
}
int parentPresses() {
    return state().presses;
}
// Takes effect at the next WM_CTLCOLOR; nothing is repainted here.
void answerGrey(bool on) {
    state().answerGrey = on;
}
void onCommand(std::function<void(const Command&)> f) {
    state().onCommand = std::move(f);
}

COLORREF pixel(HWND hwnd, int x, int y) {
    return script::pixel(hwnd, x, y);
}

int darkest(HWND hwnd, RECT r) {
    return probe::darkestChannel(probe::coloursIn(hwnd, r));
}

RECT clientOf(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

void quitStep() {
    script::step([] { PostQuitMessage(0); }, "quit");
}

void runScript() {
    script::run([] { script::messageLoop(state().parent); });
}

} // namespace buttontest
