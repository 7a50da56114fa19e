// Conversion of dialog units to pixels and the outer rectangle of a window
// whose client size was given.
#pragma once

#include "platform/windef.h"

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The base values of the dialog units: from the control font's metrics in
// `dc` (average width + overhang, height), else the platform's base units.
SIZE dialogBases(HDC dc, HFONT controlFont);
// Dialog units to pixels with the given bases (MulDiv, rounded).
Placement toPixels(const Placement& units, SIZE bases);
// The outer rectangle of a window of `style` whose client area is `client`.
Placement outerRectangle(DWORD style, const Placement& client);

// Converts by the current unit mode: for a window (`forWindow`) measured in a
// screen context, for a control in the current window's own context.
Placement convertUnits(const Placement& given, bool forWindow);
