// System metrics and colours with the Windows 3.1 values at VGA resolution and
// its default colour scheme; the screen size comes from the display backend.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/core_state.h"
#include "platform/user/system_colours.h"

#include <array>

namespace {

// Answers metric, colour and dialog-unit queries from fixed values, reading the screen size from
// the display backend when it is needed. The colour table is indexed by COLOR_ number, and
// GetSysColor and sysColourBrush both check the index against its size first. Brushes and dialog
// base units are made on first use and kept in the shared core state for later calls. resolveBrush
// sits on top of that brush cache.
constexpr std::array<COLORREF, 21> kColours = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(192, 192, 192), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};

int screenMetric(bool width) {
    // These sizes stand if the backend leaves the variables untouched.
    int w = 640, h = 480;
    display::backend().screenSize(&w, &h);
    return width ? w : h;
}

} // namespace

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN: return screenMetric(true);
    case SM_CYSCREEN: return screenMetric(false);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXFRAME:
    case SM_CYFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return screenMetric(true);
    // Takes off the same 20 pixels that SM_CYCAPTION reports: a 480-line screen gives 460.
    case SM_CYFULLSCREEN: return screenMetric(false) - 20;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

COLORREF GetSysColor(int index) {
    // The 0 for an index outside 0 to 20 is also RGB black, so a caller cannot tell the two apart.
    if (index < 0 || index >= int(kColours.size())) return 0;
    return kColours[std::size_t(index)];
}

namespace user {

HBRUSH sysColourBrush(int index) {
    if (index < 0 || index >= int(kColours.size())) return 0;
    // A reference into the shared cache, so assigning to it below keeps the new brush for the next
    // call.
    HBRUSH& b = core().sysBrushes[std::size_t(index)];
    // The colour is compared as well as the handle, because after a reset the same handle value
    // can belong to a different brush.
    COLORREF c = 0;
    // The graphics tables may have been reset since the brush was made.
    if (b == 0 || !gdi::brushColour(b, &c) || c != kColours[std::size_t(index)])
        b = CreateSolidBrush(kColours[std::size_t(index)]);
    return b;
}

// Values 1 to 21 mean a COLOR_ index plus one: 6 becomes index 5, COLOR_WINDOW. Zero and larger
// values come back unchanged, so a real brush handle must lie above 21.
HBRUSH resolveBrush(HBRUSH brushOrColour) {
    if (brushOrColour >= 1 && brushOrColour <= HBRUSH(kColours.size()))
        return sysColourBrush(int(brushOrColour) - 1);
    return brushOrColour;
}

} // namespace user

DWORD GetDialogBaseUnits() {
    DWORD& cached = user::core().dialogBaseUnits;
    // Zero means not measured yet.
    if (cached != 0) return cached;
    const HDC dc = CreateCompatibleDC(0);
    TEXTMETRIC tm;
    // Used when there is no DC or the font cannot be measured; this fallback is cached too.
    int x = 8, y = 16;
    if (dc) {
        const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        if (GetTextMetrics(dc, &tm)) {
            x = tm.tmAveCharWidth;
            y = tm.tmHeight;
        }
        if (old) SelectObject(dc, old);
        DeleteDC(dc);
    }
    // Width goes in the low word and height in the high word: 8 and 16 give 0x00100008.
    cached = MAKELONG(WORD(x), WORD(y));
    return cached;
}
