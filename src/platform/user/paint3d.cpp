// Shared drawing of the Windows 3.1 look, built on the GDI calls.
#include "platform/user/paint3d.h"

#include "platform/gdi/gdi.h"
#include "platform/text/codepage.h"
#include "platform/user/user.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace user {

namespace {

// A solid brush selected into a DC for a few PatBlt calls, then put back.
class SelectedSolidBrush {
  public:
    SelectedSolidBrush(HDC hdc, COLORREF colour)
        : hdc_(hdc), brush_(CreateSolidBrush(colour)), old_(SelectObject(hdc, brush_)) {}
    // The old brush goes back first, because a GDI object should not be deleted while it is still
    // selected into a DC.
    ~SelectedSolidBrush() {
        SelectObject(hdc_, old_);
        DeleteObject(brush_);
    }
    // A copy would restore and delete the same brush a second time.
    SelectedSolidBrush(const SelectedSolidBrush&) = delete;
    SelectedSolidBrush& operator=(const SelectedSolidBrush&) = delete;

    void fill(int x, int y, int width, int height) const {
        // Callers may pass sizes that have shrunk to zero or below. PatBlt would take a negative
        // extent as painting in the other direction, so those are dropped here.
        if (width > 0 && height > 0) PatBlt(hdc_, x, y, width, height, PATCOPY);
    }

  private:
    // Members are initialised in this order, so brush_ must stay ahead of old_, whose initialiser
    // selects it.
    HDC hdc_;
    HBRUSH brush_;
    HGDIOBJ old_;
};

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// Top and left edges in one colour, bottom and right in another, `thickness` pixels.
void drawEdges(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight, int thickness) {
    for (int i = 0; i < thickness; ++i) {
        // Each pass draws a ring one pixel further in, and the loop ends early once the rectangle
        // is used up.
        RECT e{r.left + i, r.top + i, r.right - i, r.bottom - i};
        if (width(e) <= 0 || height(e) <= 0) return;
        {
            SelectedSolidBrush light(hdc, topLeft);
            // The light strips stop one pixel short, leaving the top right and bottom left corners
            // to the dark colour. At width 10 the light row covers x 0 to 8 and the dark column
            // takes x 9.
            light.fill(e.left, e.top, width(e) - 1, 1);
            light.fill(e.left, e.top, 1, height(e) - 1);
        }
        SelectedSolidBrush dark(hdc, bottomRight);
        dark.fill(e.left, e.bottom - 1, width(e), 1);
        dark.fill(e.right - 1, e.top, 1, height(e));
    }
}

} // namespace

void drawButtonFrame(HDC hdc, const RECT& r, bool pressed, bool isDefault) {
    if (width(r) < 2 || height(r) < 2) return;
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    {
        // The outer frame leaves its four corner pixels out: the rounded look of 3.1.
        SelectedSolidBrush black(hdc, frame);
        black.fill(r.left + 1, r.top, width(r) - 2, 1);
        black.fill(r.left + 1, r.bottom - 1, width(r) - 2, 1);
        black.fill(r.left, r.top + 1, 1, height(r) - 2);
        black.fill(r.right - 1, r.top + 1, 1, height(r) - 2);
    }
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // A default button gets a second, square-cornered line inside the first, which costs the face
    // a pixel on each side: a 60x20 button has a 58x18 face, or 56x16 as the default.
    if (isDefault) {
        drawFrame(hdc, inner, frame);
        InflateRect(&inner, -1, -1);
    }
    if (width(inner) <= 0 || height(inner) <= 0) return;
    fillSolid(hdc, inner, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        // Held down: a shadow line along the top and the left, no highlight.
        SelectedSolidBrush shadow(hdc, GetSysColor(COLOR_BTNSHADOW));
        shadow.fill(inner.left, inner.top, width(inner), 1);
        shadow.fill(inner.left, inner.top, 1, height(inner));
    } else {
        drawEdges(hdc, inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW), 2);
    }
}

void drawBevel(HDC hdc, const RECT& r, bool raised) {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    // Sunken is the same drawing with the two colours swapped.
    drawEdges(hdc, r, raised ? light : dark, raised ? dark : light, 1);
}

void drawFrame(HDC hdc, const RECT& r, COLORREF colour) {
    if (width(r) <= 0 || height(r) <= 0) return;
    SelectedSolidBrush brush(hdc, colour);
    // The strips meet in the corners, so unlike the button's outer frame this one has square
    // corners.
    brush.fill(r.left, r.top, width(r), 1);
    brush.fill(r.left, r.bottom - 1, width(r), 1);
    brush.fill(r.left, r.top, 1, height(r));
    brush.fill(r.right - 1, r.top, 1, height(r));
}

void fillSolid(HDC hdc, const RECT& r, COLORREF colour) {
    if (width(r) <= 0 || height(r) <= 0) return;
    SelectedSolidBrush brush(hdc, colour);
    brush.fill(r.left, r.top, width(r), height(r));
}

void drawArrow(HDC hdc, const RECT& r, int direction, COLORREF colour) {
    const int side = std::min(width(r), height(r));
    // Rejecting other directions here lets the default case below stand for 3, right.
    if (side <= 0 || direction < 0 || direction > 3) return;
    // A 17-pixel scroll button gets the 7-pixel wide, 4-pixel deep arrow of 3.1.
    const int half = std::max(1, side / 5);
    // One row per step from tip to base: side 17 gives half 3 and depth 4, and the last row spans
    // 2 * 3 + 1 = 7 pixels.
    const int depth = half + 1;
    // The middle pixel, 8 in from the left for a width of 17; an even width rounds towards the
    // left.
    const int cx = r.left + (width(r) - 1) / 2;
    const int cy = r.top + (height(r) - 1) / 2;
    SelectedSolidBrush brush(hdc, colour);
    for (int i = 0; i < depth; ++i) {
        const int span = 2 * i + 1; // the row i steps back from the tip
        switch (direction) {
        // With depth 4 the up arrow has its tip at cy - 2 and its base at cy + 1. The other
        // directions mirror or turn this.
        case 0: brush.fill(cx - i, cy - depth / 2 + i, span, 1); break;
        case 1: brush.fill(cx - i, cy + depth / 2 - i, span, 1); break;
        case 2: brush.fill(cx - depth / 2 + i, cy - i, 1, span); break;
        default: brush.fill(cx + depth / 2 - i, cy - i, 1, span); break;
        }
    }
}

int drawMnemonicText(HDC hdc, int x, int y, const char* text, int count) {
    if (!text) return 0;
    // Practically unlimited room to the right and below; halving INT_MAX keeps width arithmetic
    // from overflowing when x or y is negative.
    RECT r{x, y, INT_MAX / 2, INT_MAX / 2};
    RECT size = r;
    // DT_CALCRECT only measures and changes the rectangle it is given, so it works on a copy and
    // the drawing call still gets the full one.
    DrawText(hdc, text, count, &size, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    DrawText(hdc, text, count, &r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    return size.right - size.left;
}

SIZE measureMnemonicText(HDC hdc, const char* text, int count) {
    SIZE s;
    if (!text) return s;
    RECT r{0, 0, INT_MAX / 2, INT_MAX / 2};
    // Uses the same flags as the measuring pass in drawMnemonicText, so both report the same width
    // for the same text.
    DrawText(hdc, text, count, &r, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    s.cx = r.right - r.left;
    s.cy = r.bottom - r.top;
    return s;
}

// The first single '&' decides: "A && &b" gives 'B', and "R&&D" gives 0.
unsigned char mnemonicOf(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            // Steps over the second '&' as well; otherwise it would be taken for a marker and
            // "R&&D" would give 'D'.
            ++p; // "&&" is a literal ampersand
            continue;
        }
        // A lone '&' at the end marks no letter.
        if (p[1] == '\0') return 0;
        // The cast keeps ANSI letters above 127 from turning negative where char is signed.
        return text::ansiUpper(static_cast<unsigned char>(p[1]));
    }
    return 0;
}

} // namespace user
