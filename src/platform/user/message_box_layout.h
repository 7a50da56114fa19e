// The arrangement of a message box: its buttons by type and the places of
// its icon, text and buttons in the client area.
#pragma once

#include "platform/windef.h"

#include <vector>

namespace user {

struct MessageBoxButton {
    int id = 0;
    const char* label = "";
};

struct MessageBoxButtons {
    std::vector<MessageBoxButton> buttons;
    int defaultIndex = 0;
    int cancelResult = 0; // what Esc and the close box answer; 0: they do nothing
};

// The buttons of the type in the low four bits of the flags (MB_OK, MB_OKCANCEL,
// ...; unknown types get OK alone) and the default of MB_DEFBUTTONn.
MessageBoxButtons messageBoxButtonsFor(UINT flags);

struct MessageBoxLayout {
    SIZE client;
    RECT text;
    POINT icon;
    std::vector<RECT> buttons;
};

// Places the text (wrapped to about three quarters of the screen width, in the
// system font), the icon if any and the buttons, centred below them.
MessageBoxLayout layoutMessageBox(const char* text, bool hasIcon,
                                  const std::vector<MessageBoxButton>& buttons);

} // namespace user
