// The one owner of everything the graphics part keeps between calls.
#pragma once

#include "platform/gdi/objects.h"
#include "platform/gdi/realized_font.h"

namespace gdi {

struct State {
    FontCache fonts; // declared first: outlives the objects that point into it
    ObjectTable objects;
};

State& state();

// Shorthands for the calls.
inline ObjectTable& objects() {
    return state().objects;
}
DcObject* findDc(HDC hdc);
// The realized font selected in a DC (the system font when none is).
RealizedFont& dcFont(DcObject& dc);
RealizedFont& fontOf(FontObject& font);
// A point as the old calls return one in a DWORD: x in the low word, y in the high.
inline DWORD packPoint(POINT p) {
    return MAKELONG(WORD(p.x), WORD(p.y));
}

} // namespace gdi
