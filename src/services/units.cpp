// Dialog units and the outer-rectangle rule.
#include "services/units.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/layer_state.h"

// Scales placements from dialog units to pixels and works out how far a window's frame reaches
// beyond its client area. convertUnits chooses a device context, dialogBases measures the control
// font in it, and toPixels applies the result. The unit mode, control font and current window come
// from the shared layer state, so they must be set before convertUnits is called. outerRectangle
// uses only its arguments and the system metrics.
SIZE dialogBases(HDC dc, HFONT controlFont) {
    TEXTMETRIC tm{};
    BOOL ok = FALSE;
    if (dc != 0 && controlFont != 0) {
        const HGDIOBJ previous = SelectObject(dc, controlFont);
        ok = GetTextMetrics(dc, &tm);
        // The old font goes back in before the caller releases or deletes the context, so the
        // control font is not left selected there.
        if (previous != 0) SelectObject(dc, previous);
    }
    if (ok && tm.tmHeight > 0) return SIZE{tm.tmAveCharWidth + tm.tmOverhang, tm.tmHeight};
    const DWORD base = GetDialogBaseUnits();
    return SIZE{LOWORD(base), HIWORD(base)};
}

// Horizontal values count quarters of the base width, vertical ones eighths of the base height.
// With bases 6 and 13, a width of 500 becomes 500 * 6 / 4 = 750 and a height of 205 becomes
// 333.125, rounded to 333.
Placement toPixels(const Placement& units, SIZE bases) {
    return Placement{MulDiv(units.x, bases.cx, 4), MulDiv(units.y, bases.cy, 8),
                     MulDiv(units.width, bases.cx, 4), MulDiv(units.height, bases.cy, 8)};
}

Placement outerRectangle(DWORD style, const Placement& client) {
    Placement r = client;
    const int border = GetSystemMetrics(SM_CYBORDER);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const bool popup = (style & WS_POPUP) != 0;
    if (style & DS_MODALFRAME) {
        const int fx = GetSystemMetrics(SM_CXDLGFRAME);
        const int fy = GetSystemMetrics(SM_CYDLGFRAME);
        r.x -= fx;
        r.width += 2 * fx;
        r.y -= fy;
        r.height += 2 * fy;
        if ((style & WS_CAPTION) == WS_CAPTION || !popup) r.height += caption;
        return r;
    }
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the masked value is compared as a
    // whole; testing for a non-zero result would take a plain border for a caption.
    const DWORD frame = style & WS_CAPTION;
    if (frame == WS_CAPTION || (frame == 0 && !popup)) {
        r.y -= 2 * border;
        r.height += 4 * border + caption;
    } else if (frame == WS_BORDER) {
        r.y -= 2 * border;
        r.height += 4 * border;
    } else if (frame == WS_DLGFRAME) {
        const int fy = GetSystemMetrics(SM_CYDLGFRAME);
        r.y -= 2 * fy;
        r.height += 4 * fy;
    }
    return r;
}

Placement convertUnits(const Placement& given, bool forWindow) {
    const LayerState& s = layerState();
    if (!s.dialogUnits) return given;
    SIZE bases{};
    if (forWindow) {
        const HDC screen = GetDC(0);
        if (screen != 0) {
            bases = dialogBases(screen, s.controlFont);
            ReleaseDC(0, screen);
        } else {
            // No screen context to be had: a memory context compatible with it measures the same.
            const HDC memory = CreateCompatibleDC(0);
            bases = dialogBases(memory, s.controlFont);
            if (memory != 0) DeleteDC(memory);
        }
    } else {
        // Without a current window the context stays 0, and dialogBases then falls back to the
        // platform's base units.
        const HDC own = s.currentWindow != 0 ? GetDC(s.currentWindow) : HDC(0);
        bases = dialogBases(own, s.controlFont);
        if (own != 0) ReleaseDC(s.currentWindow, own);
    }
    return toPixels(given, bases);
}
