// Pieces of the dialog keyboard handling shared by its files. Internal.
#pragma once

#include "platform/user/core_state.h"

#include <string>

namespace user {

// The mnemonic of a text ("&OK" -> 'O'), upper-cased in code page 1252; 0 if none.
unsigned char mnemonicLetter(const std::string& text);
// The control of `dialog` whose text has the mnemonic `ch`, searched from the
// control after the focus onwards, wrapping; 0 if none.
HWND findMnemonic(HWND dialog, unsigned char ch);
// Gives a control the focus as the dialog manager does (select all first when
// it answers DLGC_HASSETSEL).
void dialogSetFocus(HWND control);
HWND nextTabStopAfter(HWND dialog, HWND control);

} // namespace user
