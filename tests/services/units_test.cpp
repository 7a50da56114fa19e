// Dialog units from the control font's metrics and the outer-rectangle rule.
#include "platform/gdi/gdi.h"
#include "program/program_run.h"
#include "script/script.h"
#include "services/units.h"
#include "services/windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

SIZE measuredBases() {
    return testrun::controlFontBases();
}

// Opens one window and button in dialog units and a second pair in pixels during the run, keeps
// their rectangles in locals and compares them once the run is over.
TEST(Units, DialogUnitsComeFromTheControlFontsMetrics) {
    testrun::ProgramRun run;
    run.reset();
    RECT window{}, control{}, pixelControl{};
    SIZE bases{};
    run.run([&] {
        bases = measuredBases();
        // Mode and font are set before the window opens, because its own position and size are
        // expected in dialog units too, not only the button's.
        setUnitMode(unitsDialog);
        setControlFont("MS Sans Serif, 8,f2");
        openWindow(2, 10, 20, 100, 50, "Einheiten", 0x8000, 0x0000, 0, ""); // WS_POPUP, no frame
        createControl("", 7, "BUTTON", 0x5000, 0, 3, 5, 40, 12);
        endControls();
        setUnitMode(unitsPixels);
        openWindow(3, 0, 0, 200, 100, "Pixel", 0x8000, 0x0000, 0, "");
        createControl("", 8, "BUTTON", 0x5000, 0, 3, 5, 40, 12);
        endControls();
        GetWindowRect(windowHandle(2), &window);
        // Taken relative to the window, so the window's own offset of 10, 20 units does not enter
        // the expected 3, 5.
        control = script::rectIn(windowHandle(2), controlHandle(2, 7));
        pixelControl = script::rectIn(windowHandle(3), controlHandle(3, 8));
    });
    ASSERT_GT(bases.cx, 0);
    ASSERT_GT(bases.cy, 0);
    // Horizontal units are quarters of cx, vertical ones eighths of cy. With bases 8 and 16, 10
    // units would be 20 pixels either way, and a mix-up of the axes would pass.
    EXPECT_NE(bases.cx * 2, bases.cy) << "a test that cannot tell the bases apart";
    // MulDiv rounds to the nearest pixel: with cx 7, 10 units are 17.5 and give 18, where integer
    // division gives 17.
    EXPECT_EQ(window.left, MulDiv(10, bases.cx, 4));
    EXPECT_EQ(window.top, MulDiv(20, bases.cy, 8));
    EXPECT_EQ(window.right - window.left, MulDiv(100, bases.cx, 4));
    EXPECT_EQ(window.bottom - window.top, MulDiv(50, bases.cy, 8));
    EXPECT_EQ(control.left, MulDiv(3, bases.cx, 4));
    EXPECT_EQ(control.top, MulDiv(5, bases.cy, 8));
    EXPECT_EQ(control.right - control.left, MulDiv(40, bases.cx, 4));
    EXPECT_EQ(control.bottom - control.top, MulDiv(12, bases.cy, 8));
    // With the unit mode off the values are pixels.
    EXPECT_EQ(pixelControl.left, 3);
    EXPECT_EQ(pixelControl.top, 5);
    EXPECT_EQ(pixelControl.right - pixelControl.left, 40);
    EXPECT_EQ(pixelControl.bottom - pixelControl.top, 12);
}

TEST(Units, OuterRectangleRule) {
    script::resetPlatform();
    const int fx = GetSystemMetrics(SM_CXDLGFRAME);
    const int fy = GetSystemMetrics(SM_CYDLGFRAME);
    const int b = GetSystemMetrics(SM_CYBORDER);
    const int c = GetSystemMetrics(SM_CYCAPTION);
    // What the outer rectangle adds to the client's: dx, dy shift the corner, dw, dh grow the
    // size.
    struct Case {
        DWORD style;
        int dx, dy, dw, dh;
    };
    // The modal frame bit 0x80 outweighs the border bits. Without it the width stays as it is, and
    // a caption adds to the height without moving the top further: with b 1 and c 19, style
    // 0x00C00000 turns y 60, height 200 into 58 and 223.
    const Case cases[] = {
        {0x008A0080, -fx, -fy, 2 * fx, 2 * fy + c}, // modal frame, overlapped: with caption
        {0x80000080, -fx, -fy, 2 * fx, 2 * fy},     // modal frame, popup
        {0x80C00080, -fx, -fy, 2 * fx, 2 * fy + c}, // modal frame, popup with caption
        {0x80800080, -fx, -fy, 2 * fx, 2 * fy},     // modal frame, popup with a border only
        {0x00C00000, 0, -2 * b, 0, 4 * b + c},      // caption
        {0x80C00000, 0, -2 * b, 0, 4 * b + c},      // popup with caption
        {0x00800000, 0, -2 * b, 0, 4 * b},          // border only
        {0x80800000, 0, -2 * b, 0, 4 * b},          // popup, border only
        {0x00400000, 0, -2 * fy, 0, 4 * fy},        // dialog frame only
        {0x00000000, 0, -2 * b, 0, 4 * b + c},      // neither, not popup: as the caption row
        {0x80000000, 0, 0, 0, 0},                   // neither, popup: unchanged
    };
    // Four different nonzero values, so that swapped fields show.
    const Placement client{50, 60, 300, 200};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.style);
        const Placement r = outerRectangle(k.style, client);
        EXPECT_EQ(r.x, client.x + k.dx);
        EXPECT_EQ(r.y, client.y + k.dy);
        EXPECT_EQ(r.width, client.width + k.dw);
        EXPECT_EQ(r.height, client.height + k.dh);
    }
}

} // namespace
