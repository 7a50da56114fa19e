// Brushes of the system colours (the brushes that "COLOR_xxx + 1" stands for),
// kept by the window core and made again when the graphics tables were reset.
#pragma once

#include "platform/windef.h"

namespace user {

// A solid brush of GetSysColor(index); 0 for an index outside the table. The
// core owns it: never delete it.
HBRUSH sysColourBrush(int index);
// The brush a class background or FillRect argument stands for: a brush
// handle, or COLOR_xxx + 1.
HBRUSH resolveBrush(HBRUSH brushOrColour);

} // namespace user
