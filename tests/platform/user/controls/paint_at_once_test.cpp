// Controls that paint at once: a static control's new text, a button's new
// enabled state and what a window DC draws outside a paint are on the screen
// when the call returns, with no message taken, as for a program busy in a
// loop of its own.
#include "button_parent.h"

#include "platform/display/headless/headless.h"
#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace buttontest {
namespace {

// The pixels of `control` as the backend was last handed them.
std::vector<COLORREF> shownPixels(HWND control) {
    // The surface belongs to the top-level parent, so the control's pixels have to be found inside
    // the parent's frame. Nothing here flushes paints: the result is what was last presented, even
    // if a paint is still owed.
    const auto& shown = script::backend().surfaces().at(user::surfaceOf(parent()));
    // Both client origins are taken to screen coordinates, and their difference places the control
    // within the parent: a borderless control made at 10, 10 has its pixel 3, 3 at 13, 13 of the
    // frame.
    POINT at{0, 0};
    ClientToScreen(control, &at);
    POINT origin{0, 0};
    ClientToScreen(parent(), &origin);
    const RECT c = clientOf(control);
    std::vector<COLORREF> out;
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x) {
            const int sx = at.x - origin.x + x, sy = at.y - origin.y + y;
            // Rows lie framedWidth pixels apart, which need not be the visible width. The frame
            // holds 0x00RRGGBB while a COLORREF keeps red in the low byte, so each pixel is
            // repacked: 0x00FF0000 becomes RGB(255, 0, 0).
            const std::uint32_t p = shown.pixels[std::size_t(sy) * shown.framedWidth + sx];
            out.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
    return out;
}

// The pixels of `control` once every pending paint is done.
std::vector<COLORREF> paintedPixels(HWND control) {
    // Same row by row order as shownPixels, so that the two vectors can be compared as they are.
    const RECT c = clientOf(control);
    std::vector<COLORREF> out;
    for (int y = 0; y < c.bottom; ++y)
        for (int x = 0; x < c.right; ++x)
            out.push_back(pixel(control, x, y));
    return out;
}

struct Case {
    const char* what;
    const char* cls;
    const char* text;
    DWORD style;
    std::function<void(HWND)> change;
};

TEST(PaintAtOnce, TheChangeIsShownBeforeAnyMessageIsTaken) {
    const std::vector<Case> cases = {
        {"a static's new text", "Static", "", SS_LEFT,
         [](HWND h) { SetWindowText(h, "Bitte warten, durchsuche Dateien..."); }},
        {"a push button disabled", "Button", "&Beenden", BS_PUSHBUTTON,
         [](HWND h) { EnableWindow(h, FALSE); }},
        {"a check box disabled", "Button", "&Unterverzeichnisse", BS_CHECKBOX,
         [](HWND h) { EnableWindow(h, FALSE); }},
        {"a push button enabled again", "Button", "&OK", BS_PUSHBUTTON | WS_DISABLED,
         [](HWND h) { EnableWindow(h, TRUE); }},
        {"a dot drawn through GetDC", "Static", "Text", SS_LEFT,
         [](HWND h) {
             // Nothing is invalidated here: the dot goes straight to the window's pixels, and
             // releasing the DC is the last call before the screen is read.
             const HDC dc = GetDC(h);
             SetPixel(dc, 3, 3, RGB(255, 0, 255));
             ReleaseDC(h, dc);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshParent();
        const HWND h = makeControl(c.cls, c.text, c.style, 7, RECT{10, 10, 250, 34});
        // Finishes the paints owed from creation. Left pending, they could make the picture differ
        // and raise the count without the change having done anything.
        user::flushPaints();
        const std::vector<COLORREF> before = shownPixels(h);
        const int presents = script::backend().surfaces().at(user::surfaceOf(parent())).presents;
        c.change(h);
        // Read before paintedPixels is called below, because that one carries out pending paints
        // and would hide a change that had not been shown at once.
        const std::vector<COLORREF> shown = shownPixels(h);
        EXPECT_NE(shown, before) << "the screen shows the change at once";
        EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(parent())).presents, presents + 1)
            << "one present for the change";
        EXPECT_EQ(shown, paintedPixels(h)) << "and exactly what a paint would show";
    }
}

TEST(PaintAtOnce, WhatCannotBeSeenIsNotPainted) {
    freshParent();
    const HWND h = makeControl("Static", "", SS_LEFT, 7, RECT{10, 10, 250, 34});
    ShowWindow(h, SW_HIDE);
    user::flushPaints();
    // Counted after the flush, so that the parent's repaint of the uncovered area is not charged
    // to SetWindowText.
    const int presents = script::backend().surfaces().at(user::surfaceOf(parent())).presents;
    SetWindowText(h, "verborgen");
    EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(parent())).presents, presents);
    // The text set while hidden must have been kept: a channel value below 64 can only come from
    // dark text on the light background.
    ShowWindow(h, SW_SHOW);
    EXPECT_LT(darkest(h, clientOf(h)), 64) << "shown with its text once visible";
}

TEST(PaintAtOnce, AMeasuringDCPresentsNothing) {
    freshParent();
    const HWND h = makeControl("Static", "Text", SS_LEFT, 7, RECT{10, 10, 250, 34});
    user::flushPaints();
    const int presents = script::backend().surfaces().at(user::surfaceOf(parent())).presents;
    // The counterpart of the dot case above: this DC is only asked for metrics, so its release has
    // nothing to put on the screen.
    const HDC dc = GetDC(h);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    ReleaseDC(h, dc);
    EXPECT_EQ(script::backend().surfaces().at(user::surfaceOf(parent())).presents, presents);
}

} // namespace
} // namespace buttontest
