// The background brush of a numbered window and the answers of the window
// procedure that make the window look like a dialog.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "program/program_run.h"
#include "services/layer_state.h"
#include "services/windows.h"

#include <gtest/gtest.h>

namespace {

// Opens a small window and looks at what its background brush does to the screen and to the window
// procedure's answers. One test passes setBackground each form of colour value and reads back the
// stored brush and a painted pixel. The other sends messages directly to the window and records
// the replies. Both collect their values while the program runs and compare them afterwards, since
// the window exists only during the run.
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF white = RGB(255, 255, 255);

// What one setBackground call left behind: the stored brush, the colour on the screen and whether
// the previous brush was deleted.
struct Observed {
    HBRUSH brush = 0;
    COLORREF shown = 0;
    bool oldBrushGone = false;
};

HWND openPlain() {
    setUnitMode(unitsPixels);
    openWindow(1, 0, 0, 120, 80, "Farbe", 0, 0, 0, "");
    endControls();
    showWindowFocused(1);
    return windowHandle(1);
}

// Invalidates with erasing, so the background is drawn with the current brush, and flushes the
// paint before reading. The point is the middle of the 120 by 80 window.
COLORREF shownAfterRepaint(HWND w) {
    InvalidateRect(w, nullptr, TRUE);
    user::flushPaints();
    return script::pixel(w, 60, 40);
}

TEST(SetBackground, TheFourColourCases) {
    Observed solid, none, handed, highByte, outOfRange;
    HBRUSH handedBrush = 0;
    testrun::ProgramRun run;
    run.reset();
    run.run([&] {
        const HWND w = openPlain();
        LayerState& s = layerState();

        // With a high word whose top byte is 0 the value is a colour; 0xC0 is 192, the grey above.
        setBackground(1, 0x00C0C0C0);
        solid.brush = s.slots[1].backgroundBrush;
        user::flushPaints(); // setBackground invalidated without erasing
        solid.shown = script::pixel(w, 60, 40);

        // 0 means no brush instead of black, and the brush made before is deleted.
        setBackground(1, 0);
        none.brush = s.slots[1].backgroundBrush;
        // brushColour fails for a brush that no longer exists, which serves here as the test for
        // deletion.
        none.oldBrushGone = !gdi::brushColour(solid.brush, nullptr);
        none.shown = shownAfterRepaint(w);

        handedBrush = CreateSolidBrush(RGB(0, 128, 0));
        // 0xFFFF in the high word marks the low word as a brush handle, which is stored as it is
        // and not copied.
        setBackground(1, MAKELONG(handedBrush, 0xFFFF));
        handed.brush = s.slots[1].backgroundBrush;
        handed.shown = shownAfterRepaint(w);

        setBackground(1, 0x01C0C0C0);
        highByte.brush = s.slots[1].backgroundBrush;
        // The handed brush is deleted on the next change, so it belongs to the window from the
        // call on and the caller must not delete it as well.
        highByte.oldBrushGone = !gdi::brushColour(handedBrush, nullptr);
        highByte.shown = shownAfterRepaint(w);

        // The slots are numbered 0 to 31, so 32 and -1 lie just outside on either side.
        setBackground(32, 0x00C0C0C0); // does nothing
        setBackground(-1, 0x00C0C0C0);
        outOfRange.brush = s.slots[1].backgroundBrush;
    });
    EXPECT_NE(solid.brush, 0);
    EXPECT_EQ(solid.shown, grey);
    EXPECT_EQ(none.brush, 0);
    EXPECT_TRUE(none.oldBrushGone);
    EXPECT_EQ(none.shown, white) << "the class background";
    EXPECT_EQ(handed.brush, handedBrush);
    EXPECT_EQ(handed.shown, RGB(0, 128, 0));
    EXPECT_EQ(highByte.brush, 0);
    EXPECT_TRUE(highByte.oldBrushGone);
    EXPECT_EQ(highByte.shown, white);
    EXPECT_EQ(outOfRange.brush, 0);
}

TEST(WindowProcedure, ControlColoursWithTheBrushAndOtherAnswers) {
    struct ColourAnswer {
        WORD type;
        bool ours;
    };
    static const ColourAnswer answers[] = {
        {CTLCOLOR_BTN, true},   {CTLCOLOR_STATIC, true},   {CTLCOLOR_DLG, true},
        {CTLCOLOR_EDIT, false}, {CTLCOLOR_LISTBOX, false}, {CTLCOLOR_SCROLLBAR, false},
    };
    std::vector<LRESULT> got;
    std::vector<int> modes;
    std::vector<COLORREF> textColours;
    HBRUSH brush = 0;
    LRESULT noBrush = 0, queryEnd = 0, initDialog = 0, vkey = 0, charItem = 0;
    UINT blink = 0;
    got.clear();
    modes.clear();
    textColours.clear();
    testrun::ProgramRun run;
    run.reset();
    run.run([&] {
        const HWND w = openPlain();
        const HDC dc = CreateCompatibleDC(0);
        // Asked before any brush is set, to get the default answer for comparison.
        noBrush = SendMessage(w, WM_CTLCOLOR, dc, MAKELPARAM(w, CTLCOLOR_STATIC));
        setBackground(1, 0x00C0C0C0);
        brush = layerState().slots[1].backgroundBrush;
        for (const ColourAnswer& a : answers) {
            // Both values are set anew for each type and differ from what the procedure sets, so a
            // change made for one type cannot be mistaken for the next one's.
            SetBkMode(dc, OPAQUE);
            SetTextColor(dc, RGB(1, 2, 3));
            got.push_back(SendMessage(w, WM_CTLCOLOR, dc, MAKELPARAM(w, a.type)));
            modes.push_back(GetBkMode(dc));
            textColours.push_back(GetTextColor(dc));
        }
        DeleteDC(dc);
        queryEnd = SendMessage(w, WM_QUERYENDSESSION, 0, 0);
        initDialog = SendMessage(w, WM_INITDIALOG, 0, 0);
        vkey = SendMessage(w, WM_VKEYTOITEM, 0, 0);
        charItem = SendMessage(w, WM_CHARTOITEM, 0, 0);
        // Any value other than 300 will do; it makes the change by the window visible.
        SetCaretBlinkTime(500);
        // The window may already have the focus, and setting it again would then send no message.
        // Taking it away first makes the next call a real change.
        SetFocus(0);
        SetFocus(w); // the window itself takes the focus: a caret, blink time 300
        blink = GetCaretBlinkTime();
    });
    EXPECT_NE(noBrush, LRESULT(0)) << "the default answer is a system brush";
    ASSERT_EQ(got.size(), std::size(answers));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(answers[i].type);
        if (answers[i].ours) {
            EXPECT_EQ(got[i], LRESULT(brush));
            EXPECT_EQ(modes[i], TRANSPARENT);
            EXPECT_EQ(textColours[i], RGB(0, 0, 0));
        } else {
            // For the other types only the brush is checked; their mode and text colour are left
            // to the default handling.
            EXPECT_NE(got[i], LRESULT(brush));
        }
    }
    EXPECT_EQ(queryEnd, TRUE);
    EXPECT_EQ(initDialog, TRUE);
    // -1 tells the list box to carry out its own default action for the key.
    EXPECT_EQ(vkey, -1);
    EXPECT_EQ(charItem, -1);
    EXPECT_EQ(blink, 300u);
}

} // namespace
