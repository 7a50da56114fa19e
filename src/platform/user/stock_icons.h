// The stand-in's stock icons (32 x 32 pixels).
#pragma once

#include "platform/windef.h"

namespace user {

enum class StockIcon {
    StopSign, // MB_ICONHAND, IDI_HAND
    Notice,   // the other message box icons
};

// A new icon handle of the picture; the caller destroys it (gdi::destroyIcon).
HICON createStockIcon(StockIcon which);
// Makes LoadIcon(0, IDI_HAND) find the stop sign. Called when the system classes are registered.
void registerStockIcons();

} // namespace user
