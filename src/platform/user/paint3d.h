// Shared drawing of the Windows 3.1 look: 3D frames, button faces, focus
// rectangles, arrows and mnemonic text. Used by every control.
#pragma once

#include "platform/windef.h"

namespace user {

// A raised button face with the 3.1 look: black outer frame (corners left
// out), white highlight top/left, grey shadow bottom/right, face colour inside.
void drawButtonFrame(HDC hdc, const RECT& r, bool pressed, bool isDefault);
// The classic 1-pixel sunken or raised bevel inside `r`.
void drawBevel(HDC hdc, const RECT& r, bool raised);
// A solid 1-pixel frame.
void drawFrame(HDC hdc, const RECT& r, COLORREF colour);
// Fills with a solid colour.
void fillSolid(HDC hdc, const RECT& r, COLORREF colour);
// A triangle arrow centred in r: direction 0 up, 1 down, 2 left, 3 right.
void drawArrow(HDC hdc, const RECT& r, int direction, COLORREF colour);
// Text with '&' mnemonics: "&&" is a literal '&', the letter after '&' underlined.
// Returns the width drawn. The DC's font, colours and background mode are used.
int drawMnemonicText(HDC hdc, int x, int y, const char* text, int count);
// Width and height of text with its '&' markers taken out.
SIZE measureMnemonicText(HDC hdc, const char* text, int count);
// The mnemonic letter of a text ('&X' -> 'X', upper-cased ANSI), or 0.
unsigned char mnemonicOf(const char* text);

} // namespace user
