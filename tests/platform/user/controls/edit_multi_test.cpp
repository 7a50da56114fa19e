// The multi-line read-only edit control (the viewer's text box style): CR LF
// pages without wrapping, the horizontal bar, EM_SETSEL, line messages.
#include "platform/user/controls/edit_harness.h"

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The tests live in the harness's namespace and use its helpers unqualified.
namespace edittest {
namespace {

TEST(EditMulti, ShowsACrLfPageFromItsFirstLineWithoutWrapping) {
    std::vector<std::string> lines;
    for (int i = 0; i < 24; ++i)
        lines.push_back("Zeile " + std::to_string(i));
    const std::string longLine = "L5:" + std::string(260, 'W');
    lines[5] = longLine;
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 25); // the last CR LF ends an empty line
    EXPECT_EQ(firstVisible(), 0);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    int offset = 0;
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(lineIndex(i), offset) << i;
        offset += int(lines[std::size_t(i)].size()) + 2;
    }
    EXPECT_EQ(lineIndex(25), -1);
    EXPECT_EQ(SendMessage(e, EM_LINELENGTH, WPARAM(lineIndex(5) + 7), 0), 263);

    // The bar's range reaches the end of the widest line.
    RECT client;
    GetClientRect(e, &client);
    const int widest = textX(longLine, int(longLine.size()));
    int lo = -1, hi = -1;
    GetScrollRange(e, SB_HORZ, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_GE(hi, widest - client.right);
    EXPECT_LE(hi, widest - client.right + 4);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);

    // Scrolled to its end, the long line's last byte is under the mouse at the right.
    script::click(script::window(e), POINT{20, 20});
    script::step([&] { SendMessage(e, WM_HSCROLL, SB_THUMBPOSITION, MAKELPARAM(WORD(hi), 0)); },
                 "scroll right");
    script::click(script::window(e), POINT{client.right - 2, pointAt("", 0, 5).y});
    script::check(
        [&] {
            EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi);
            EXPECT_EQ(selection(), std::make_pair(lineIndex(5) + 263, lineIndex(5) + 263));
            expectCaretInView("at the end of the long line");
        },
        "end reached");
    // A new page is shown from its start again.
    script::step([&] { setText(page(lines)); }, "new page");
    script::check(
        [&] {
            EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
            EXPECT_EQ(firstVisible(), 0);
            EXPECT_EQ(selection(), std::make_pair(0, 0));
            POINT caret;
            GetCaretPos(&caret);
            EXPECT_EQ(caret.x, 1);
            EXPECT_EQ(caret.y, 0);
        },
        "new page");
    quit();
    runLoop();
}

TEST(EditMulti, SetSelTakesByteOffsetsAndScrollsTheCaretIntoView) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
        lines.push_back("Zeile " + std::to_string(i));
    const std::string hit = "  PRINT a" + std::string(200, 'Q') + "ENDE";
    lines[40] = hit;
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    SetFocus(e);
    const int start = lineIndex(40);
    EXPECT_EQ(start, 9 * 10 + 10 * 30); // 7 and 8 bytes per line, CR LF counting 2

    // With wParam 1 the view stays.
    select(start, start + int(hit.size()), 1);
    EXPECT_EQ(selection(), std::make_pair(start, start + int(hit.size())));
    EXPECT_EQ(firstVisible(), 0);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);

    // With wParam 0 the caret, at the selection's end, comes into view both ways.
    select(start, start + int(hit.size()));
    const int top = firstVisible();
    EXPECT_LE(top, 40);
    EXPECT_GT(top + visibleRows(), 40);
    EXPECT_GT(GetScrollPos(e, SB_HORZ), 0);
    expectCaretInView("after EM_SETSEL");

    // Back to a line near the top: the view follows up and to the left.
    select(lineIndex(2), lineIndex(2) + 3);
    EXPECT_EQ(firstVisible(), 2);
    EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
    expectCaretInView("back up");
    // Nothing selected: start and end 0.
    select(0, 0);
    EXPECT_EQ(selection(), std::make_pair(0, 0));
    EXPECT_EQ(firstVisible(), 0);
}

TEST(EditMulti, TheBarScrollsTheLinesSidewaysAndTabsExpand) {
    const std::string longLine = std::string(300, 'M');
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page({"A\tB", longLine, "kurz"}));
    TEXTMETRIC tm;
    {
        const HDC dc = GetDC(e);
        const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(e, dc);
    }
    RECT client;
    GetClientRect(e, &client);
    int lo = 0, hi = 0;
    GetScrollRange(e, SB_HORZ, &lo, &hi);
    ASSERT_GT(hi, 0);
    auto box = script::window(e);
    // A tab reaches the next stop of eight average characters.
    script::click(box, POINT{1 + 8 * tm.tmAveCharWidth + 1, pointAt("", 0, 0).y});
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 2)); }, "after the tab");
    // The right arrow of the bar (below the client area) turns by one average character.
    script::click(box, POINT{client.right - 6, client.bottom + 8});
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), tm.tmAveCharWidth); }, "arrow");
    // Dragging the box to the right end shows the end of the long line.
    script::drag(box, POINT{17 + 8, client.bottom + 8},
                 POINT{client.right + 40, client.bottom + 8});
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi); }, "thumb");
    script::click(box, POINT{client.right - 2, pointAt("", 0, 1).y});
    script::check(
        [&] {
            EXPECT_EQ(selection().first, lineIndex(1) + 300);
            EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi);
        },
        "end of the long line");
    // Home brings the view back to the left edge.
    script::key(VK_HOME);
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0); }, "home");
    quit();
    runLoop();
}

TEST(EditMulti, MessagesOnLinesAndText) {
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    // A text with a NUL shows up to the NUL.
    const char withNul[] = "abc\0def\r\nghi";
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(withNul));
    EXPECT_EQ(GetWindowTextLength(e), 3);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
    // Lines and scrolling by lines.
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i)
        lines.push_back(std::string(std::size_t(i % 7), 'x'));
    setText(page(lines));
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 81);
    EXPECT_GT(81, visibleRows());
    EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & WS_VSCROLL) << "more lines than rows, no bar";
    RECT client;
    GetClientRect(e, &client);
    RECT frame;
    GetWindowRect(e, &frame);
    EXPECT_EQ(frame.right - frame.left - client.right, 2) << "no room taken for a vertical bar";
    EXPECT_TRUE(SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(30, 0)));
    EXPECT_EQ(firstVisible(), 30);
    SendMessage(e, EM_LINESCROLL, 0, MAKELPARAM(WORD(-40), 0));
    EXPECT_EQ(firstVisible(), 0);
    SendMessage(e, EM_SCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(firstVisible(), visibleRows());
    char buffer[16] = {};
    const WORD room = 3;
    std::memcpy(buffer, &room, sizeof room);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 6, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 3), "xxx");
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 99, reinterpret_cast<LPARAM>(buffer)), 0);
    // -1 names the caret's line, given as a 16-bit word or as a whole int.
    SendMessage(e, EM_SETSEL, 0, MAKELPARAM(WORD(lineIndex(12) + 2), WORD(lineIndex(12) + 2)));
    for (const WPARAM minusOne : {WPARAM(0xFFFF), WPARAM(-1)}) {
        EXPECT_EQ(SendMessage(e, EM_LINEINDEX, minusOne, 0), lineIndex(12)) << minusOne;
        EXPECT_EQ(SendMessage(e, EM_LINEFROMCHAR, minusOne, 0), 12) << minusOne;
    }
    // Enter stays in the box, Esc and Tab go to the dialog.
    MSG enter;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    MSG esc = enter;
    esc.wParam = VK_ESCAPE;
    EXPECT_TRUE(SendMessage(e, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)) &
                DLGC_WANTALLKEYS);
    EXPECT_FALSE(SendMessage(e, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&esc)) &
                 DLGC_WANTALLKEYS);
}

} // namespace
} // namespace edittest
