// Unit modes, the control font, fonts from their descriptions and the measuring
// context's font.
#include "platform/gdi/gdi.h"
#include "services/font_description.h"
#include "services/layer_state.h"
#include "services/windows.h"

void setUnitMode(int code) {
    LayerState& s = layerState();
    switch (code) {
    case unitsPixels:
        // The control font is forgotten, not deleted: a window may still use it.
        s.dialogUnits = false;
        s.controlFont = 0;
        break;
    case unitsDialog:
        s.dialogUnits = true;
        s.controlFont = 0;
        break;
    case clientSizeOn: s.clientSize = true; break;
    case clientSizeOff: s.clientSize = false; break;
    case boldWindowFontOn: s.boldWindowFont = true; break;
    case boldWindowFontOff: s.boldWindowFont = false; break;
    default: break;
    }
}

HFONT fontFromSpec(const std::string& fontDescription) {
    const LOGFONT lf = readFontDescription(fontDescription);
    return CreateFontIndirect(&lf);
}

void deleteFont(HFONT font) {
    // Handles below 0x20 are none or stock objects, which are not ours to delete.
    if (font >= 0x20) DeleteObject(font);
}

void setControlFont(const std::string& fontDescription) {
    LayerState& s = layerState();
    if (s.controlFont != 0) deleteFont(s.controlFont);
    s.controlFont = fontFromSpec(fontDescription);
}

void selectMeasureFont(WORD fontOrStock) {
    const LayerState& s = layerState();
    if (s.measuringContext == 0) return;
    const bool stock = fontOrStock >= OEM_FIXED_FONT && fontOrStock <= SYSTEM_FIXED_FONT &&
                       fontOrStock != DEFAULT_PALETTE;
    const HGDIOBJ font = stock ? GetStockObject(fontOrStock) : fontOrStock;
    SelectObject(s.measuringContext, font);
}

int textWidth(const std::string& text) {
    const LayerState& s = layerState();
    if (s.measuringContext == 0) return 0;
    return LOWORD(GetTextExtent(s.measuringContext, text.c_str(), int(text.size())));
}
