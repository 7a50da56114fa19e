// Rectangle drawing of USER: FillRect, FrameRect, InvertRect, DrawFocusRect, DrawIcon.
#include "platform/user/drawing.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/system_colours.h"
#include "platform/user/user.h"

namespace user {

namespace {

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// The brush to paint with for a brush argument: the brush itself, or the
// window core's brush of the system colour it names.
HBRUSH brushFor(HBRUSH brush) {
    return isSystemColourBrush(brush) ? sysColourBrush(int(brush) - 1) : brush;
}

// Paints rectangles of a DC with one brush, keeping the DC's own brush.
// Something that is no brush (or the null brush) paints nothing.
bool patBltWith(HDC hdc, HBRUSH brush, const RECT* parts, int count) {
    COLORREF colour = 0;
    if (!gdi::brushColour(brush, &colour)) return false;
    const HGDIOBJ old = SelectObject(hdc, brush);
    for (int i = 0; i < count; ++i) {
        const RECT& r = parts[i];
        if (width(r) > 0 && height(r) > 0) PatBlt(hdc, r.left, r.top, width(r), height(r), PATCOPY);
    }
    SelectObject(hdc, old);
    return true;
}

} // namespace

bool isSystemColourBrush(HBRUSH brush) {
    if (brush < 1 || brush > kLastSystemColour + 1) return false;
    // Should a real brush ever carry such a number, the brush wins.
    COLORREF colour = 0;
    return !gdi::brushColour(brush, &colour);
}

} // namespace user

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (!rect || !brush) return 0;
    return user::patBltWith(hdc, user::brushFor(brush), rect, 1) ? 1 : 0;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    if (!rect || !brush) return 0;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    const RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                           {r.left, r.bottom - 1, r.right, r.bottom},
                           {r.left, r.top, r.left + 1, r.bottom},
                           {r.right - 1, r.top, r.right, r.bottom}};
    return user::patBltWith(hdc, user::brushFor(brush), sides, 4) ? 1 : 0;
}

void InvertRect(HDC hdc, const RECT* rect) {
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
           DSTINVERT);
}

void DrawFocusRect(HDC hdc, const RECT* rect) {
    if (!rect) return;
    const RECT& r = *rect;
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Every other pixel of the outline inverted, in a pattern fixed to the
    // DC's coordinates: drawing the same rectangle again takes it away.
    auto invert = [hdc](int x, int y) {
        if (((x + y) & 1) != 0) return;
        const COLORREF c = GetPixel(hdc, x, y);
        if ((c & 0xFF000000u) != 0) return; // outside the clip: nothing there
        SetPixel(hdc, x, y, c ^ 0x00FFFFFFu);
    };
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        if (r.right - 1 > r.left) invert(r.right - 1, y);
    }
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (!gdi::iconImage(icon)) return FALSE;
    gdi::drawIconImage(hdc, x, y, icon);
    return TRUE;
}
