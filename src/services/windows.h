// Numbered top-level windows and their controls: the layer through which the
// program makes and addresses every window it shows. Windows are keyed by a
// number 0..31 (1 the main window, 3 the viewer); controls by window number and
// control id. Positions are dialog units of the control font or pixels, as the
// unit mode says.
#pragma once

#include "platform/windef.h"
#include "shared/limits.h"

#include <cstddef>
#include <string>

// The kinds of createControlOfKind, each with its class and default style.
// The numbers are the old layer's kind codes; code 4 named a combo box, a
// class the stand-in does not offer, and is left unused.
enum class ControlKind : int {
    LeftText = 0,
    CenteredText = 1,
    RightText = 2,
    ScrollBar = 3,
    CheckBox = 5,
    PushButton = 6,
    DefaultPushButton = 7,
    EditText = 8,
    GroupBox = 9,
    Icon = 10,
    ListBox = 11,
    RadioButton = 12,
};

// Codes of setUnitMode.
constexpr int unitsPixels = 0;
constexpr int unitsDialog = 1;
constexpr int clientSizeOn = 2;
constexpr int clientSizeOff = 3;
constexpr int boldWindowFontOn = 4;
constexpr int boldWindowFontOff = 5;

void setUnitMode(int code);
void setControlFont(const std::string& fontDescription);
// A font made from a font description; the caller owns it.
HFONT fontFromSpec(const std::string& fontDescription);
// Deletes the font unless the handle is below 0x20 (stock objects and none).
void deleteFont(HFONT font);

// An empty font name means "no window font".
void openWindow(int number, int x, int y, int width, int height, const std::string& title,
                WORD styleHigh, WORD styleLow, int fontHeight, const std::string& fontName);
void closeWindow(int number);
void endControls();
void showWindowFocused(int number);

// Both return the control's handle, 0 when the platform did not make it.
HWND createControlOfKind(const std::string& text, int id, int x, int y, int width, int height,
                         WORD styleHigh, WORD styleLow, ControlKind kind);
HWND createControl(const std::string& text, int id, const std::string& className, WORD styleHigh,
                   WORD styleLow, int x, int y, int width, int height);

// The handle of a numbered window, 0 when the slot is empty (or the number is
// outside 0..31).
HWND windowHandle(int number);
// 0 when the window is not open or has no such control. A number above 31 is
// taken as a window handle.
HWND controlHandle(int number, int id);
int getCheck(int number, int id);
void setCheck(int number, int id, int state);

void enableControl(HWND window);
void disableControl(HWND window);
void showControl(HWND window, int showCommand);
std::string getText(HWND window);
void setText(HWND window, const std::string& text);

void setBackground(int number, DWORD colour);

int messageBox(const std::string& text, const std::string& caption, UINT flags);

// A font handle or a stock-object number (10..16 except 15).
void selectMeasureFont(WORD fontOrStock);
int textWidth(const std::string& text);
