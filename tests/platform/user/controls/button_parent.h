// A parent window for the Button and Static tests: it records the commands and
// colour requests of its controls and can answer WM_CTLCOLOR as a dialog-like
// program window does (grey brush, transparent background, black text).
#pragma once

#include "pixel_probe.h"
#include "platform/user/user.h"
#include "script/script.h"

#include <vector>

namespace buttontest {

struct Command {
    int id = 0;
    HWND control = 0;
    WORD code = 0;
};
struct ColourRequest {
    HWND control = 0;
    WORD type = 0;
};

constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A fresh platform and a shown parent window (white class background) of this client size.
HWND freshParent(int width = 320, int height = 200);
HWND parent();
HWND makeControl(const char* cls, const char* text, DWORD style, int id, RECT r);

std::vector<Command>& commands();
std::vector<ColourRequest>& colourRequests();
// Left button presses that reached the parent's own client area.
int parentPresses();
// With `on`, the parent answers CTLCOLOR_BTN, CTLCOLOR_STATIC and CTLCOLOR_DLG with a grey brush.
void answerGrey(bool on);
// Called on WM_COMMAND after it is recorded (e.g. to destroy the control).
void onCommand(std::function<void(const Command&)> f);

// Pixels of a window's client area (pending paints done first).
COLORREF pixel(HWND hwnd, int x, int y);
using probe::countColour;
// The darkest channel value inside r (0 black ... 255 white).
int darkest(HWND hwnd, RECT r);
RECT clientOf(HWND hwnd);

// Ends a scripted message loop: a step that posts WM_QUIT.
void quitStep();
// Runs the script over the parent's dialog message loop.
void runScript();

} // namespace buttontest
