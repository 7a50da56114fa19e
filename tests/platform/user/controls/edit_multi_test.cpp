// The multi-line read-only edit control (the viewer's text box style): CR LF
// pages, no wrapping, the horizontal bar, EM_SETSEL, selection, WM_COPY.
#include "platform/user/controls/edit_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using edittest::harness;
using edittest::makeEdit;
using edittest::selection;
using script::Shift;

constexpr RECT kBox{5, 34, 615, 454}; // 610 x 420, as the viewer makes it on 640 x 480

std::string page(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

int lineIndex(int line) { return int(SendMessage(harness().edit, EM_LINEINDEX, WPARAM(line), 0)); }
int firstVisible() { return int(SendMessage(harness().edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }
void setText(const std::string& s) { SetWindowText(harness().edit, s.c_str()); }
void select(int start, int end, WPARAM noScroll = 0) {
    SendMessage(harness().edit, EM_SETSEL, noScroll, MAKELPARAM(WORD(start), WORD(end)));
}
int visibleRows() {
    RECT r;
    SendMessage(harness().edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return (r.bottom - r.top) / edittest::lineHeight();
}
// The caret's line, from its position and the first visible line.
int caretLine() {
    return int(SendMessage(harness().edit, EM_LINEFROMCHAR, WPARAM(selection().second), 0));
}
void expectCaretInView(const char* where) {
    POINT caret;
    GetCaretPos(&caret);
    RECT client;
    GetClientRect(harness().edit, &client);
    EXPECT_GE(caret.x, 0) << where;
    EXPECT_LT(caret.x, client.right) << where;
    EXPECT_GE(caret.y, 0) << where;
    EXPECT_LE(caret.y + edittest::lineHeight(), client.bottom) << where;
}

TEST(EditMulti, ShowsACrLfPageFromItsFirstLineWithoutWrapping) {
    std::vector<std::string> lines;
    for (int i = 0; i < 24; ++i) lines.push_back("Zeile " + std::to_string(i));
    const std::string longLine = "L5:" + std::string(260, 'W');
    lines[5] = longLine;
    makeEdit(edittest::kTextBoxStyle, kBox);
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
    const int widest = edittest::textX(longLine, int(longLine.size()));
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
    script::click(script::window(e), POINT{client.right - 2, edittest::pointAt("", 0, 5).y});
    script::check([&] {
        EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi);
        EXPECT_EQ(selection(), std::make_pair(lineIndex(5) + 263, lineIndex(5) + 263));
        expectCaretInView("at the end of the long line");
    }, "end reached");
    // A new page is shown from its start again.
    script::step([&] { setText(page(lines)); }, "new page");
    script::check([&] {
        EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0);
        EXPECT_EQ(firstVisible(), 0);
        EXPECT_EQ(selection(), std::make_pair(0, 0));
        POINT caret;
        GetCaretPos(&caret);
        EXPECT_EQ(caret.x, 1);
        EXPECT_EQ(caret.y, 0);
    }, "new page");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditMulti, SetSelTakesByteOffsetsAndScrollsTheCaretIntoView) {
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i) lines.push_back("Zeile " + std::to_string(i));
    const std::string hit = "  PRINT a" + std::string(200, 'Q') + "ENDE";
    lines[40] = hit;
    makeEdit(edittest::kTextBoxStyle, kBox);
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

TEST(EditMulti, CopyPutsExactlyTheSelectedBytesOnTheClipboard) {
    const std::vector<std::string> lines{"10 REM Test", "20 A=1", "  PRINT a", "40 GOTO 20",
                                         "50 END \xC4"};
    makeEdit(edittest::kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    // The viewer's copy: empty the clipboard, then ask the box to copy.
    auto viewerCopy = [&] {
        ASSERT_TRUE(OpenClipboard(0));
        EmptyClipboard();
        CloseClipboard();
        SendMessage(e, WM_COPY, 0, 0);
    };
    select(lineIndex(2), lineIndex(2) + 9);
    viewerCopy();
    EXPECT_EQ(edittest::clipboardBytes(), "  PRINT a");
    EXPECT_EQ(edittest::systemClipboard(), "  PRINT a");

    select(lineIndex(1) + 1, lineIndex(4) + 8);
    viewerCopy();
    EXPECT_EQ(edittest::clipboardBytes(), "0 A=1\r\n  PRINT a\r\n40 GOTO 20\r\n50 END \xC4");
    EXPECT_EQ(edittest::systemClipboard(), "0 A=1\n  PRINT a\n40 GOTO 20\n50 END \xC3\x84");

    // An empty selection copies nothing: the clipboard keeps what it had...
    edittest::setSystemClipboard("vorher");
    select(lineIndex(3), lineIndex(3));
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(edittest::clipboardBytes(), "vorher");
    // ...so after the viewer's emptying it is empty.
    viewerCopy();
    EXPECT_EQ(edittest::clipboardBytes(), "<none>");
    EXPECT_EQ(edittest::systemClipboard(), "");
}

TEST(EditMulti, MouseAndShiftKeysSelect) {
    std::vector<std::string> lines(60, "ABCDEFGH");
    makeEdit(edittest::kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    auto box = script::window(e);
    const std::string l = lines[0];
    script::click(box, edittest::pointAt(l, 3, 2));
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(2) + 3)); },
                  "click");
    script::key(VK_DOWN, Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(3) + 3)); },
                  "Shift+Down");
    script::key(VK_END, Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(3) + 8)); },
                  "Shift+End");
    script::key(VK_HOME, Shift);
    script::key(VK_LEFT, Shift); // over the line break: one step
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(2) + 8)); },
                  "Shift+Home, Shift+Left");
    script::key(VK_UP, Shift);
    script::key(VK_UP, Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(0) + 8, lineIndex(2) + 3)); },
                  "Shift+Up over the anchor");
    script::key(VK_RIGHT, Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1), lineIndex(2) + 3)); },
                  "Shift+Right over the line break");
    script::drag(box, edittest::pointAt(l, 1, 1), edittest::pointAt(l, 5, 4));
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1) + 1, lineIndex(4) + 5)); },
                  "drag");
    script::click(box, edittest::pointAt(l, 2, 6), Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1) + 1, lineIndex(6) + 2)); },
                  "Shift+click");
    // Up, Down and the page keys move the caret by lines and keep it in view.
    script::key(VK_UP);
    script::check([&] {
        EXPECT_EQ(selection(), std::make_pair(lineIndex(5) + 2, lineIndex(5) + 2));
    }, "Up");
    script::key(VK_NEXT);
    script::check([&] {
        EXPECT_EQ(caretLine(), 5 + visibleRows());
        expectCaretInView("PageDown");
    }, "PageDown");
    script::key(VK_NEXT);
    script::key(VK_NEXT);
    script::check([&] {
        EXPECT_EQ(caretLine(), 60); // the empty line after the last CR LF
        expectCaretInView("PageDown at the end");
        EXPECT_GE(firstVisible(), 61 - visibleRows());
    }, "PageDown at the end");
    script::key(VK_PRIOR);
    script::check([&] {
        EXPECT_EQ(caretLine(), 60 - visibleRows());
        expectCaretInView("PageUp");
    }, "PageUp");
    script::key(VK_HOME, script::Ctrl);
    script::key(VK_UP);
    script::check([&] {
        EXPECT_EQ(selection(), std::make_pair(0, 0));
        EXPECT_EQ(firstVisible(), 0);
    }, "Ctrl+Home, Up at the top");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditMulti, ReadOnlyKeepsItsTextAndEnterStaysInTheBox) {
    auto& h = makeEdit(edittest::kTextBoxStyle, kBox);
    const HWND e = h.edit;
    const std::string text = page({"eins", "zwei", "drei"});
    setText(text);
    SendMessage(e, EM_SETREADONLY, TRUE, 0);
    edittest::setSystemClipboard("neu");
    auto box = script::window(e);
    script::click(box, edittest::pointAt("eins", 2, 0));
    script::step([&] { h.notes.clear(); }, "clear");
    script::type("xyz");
    script::key(VK_BACK);
    script::key(VK_DELETE);
    script::key(VK_RETURN);
    edittest::setSel(0, 6);
    script::key('X', script::Ctrl);
    script::key('V', script::Ctrl);
    script::key(VK_DELETE, Shift);
    script::key(VK_INSERT, Shift);
    script::check([&] {
        EXPECT_EQ(edittest::editText(), text);
        EXPECT_TRUE(h.notes.empty()); // no change, and Enter made no command
        EXPECT_EQ(edittest::systemClipboard(), "neu");
        EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
    }, "read-only");
    // Copying is still allowed.
    script::key('C', script::Ctrl);
    script::check([&] { EXPECT_EQ(edittest::systemClipboard(), "eins\n"); }, "copy");
    // Writable, the box takes typing and Enter.
    script::step([&] { SendMessage(e, EM_SETREADONLY, FALSE, 0); }, "writable");
    edittest::setSel(0, 0);
    script::type("0");
    script::key(VK_RETURN);
    script::check([&] {
        EXPECT_EQ(edittest::editText(), "0\r\n" + text);
        EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
        EXPECT_TRUE(h.otherCommands().empty());
        SendMessage(e, EM_SETREADONLY, TRUE, 0);
    }, "writable");
    script::type("z");
    script::check([&] {
        EXPECT_EQ(edittest::editText(), "0\r\n" + text);
        h.notes.clear();
    }, "read-only again");
    // Esc is left to the dialog.
    script::key(VK_ESCAPE);
    script::check([&] {
        EXPECT_EQ(h.otherCommands(), std::vector<WORD>{WORD(IDCANCEL)});
        EXPECT_EQ(edittest::editText(), "0\r\n" + text);
    }, "Esc");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditMulti, TheBarScrollsTheLinesSidewaysAndTabsExpand) {
    const std::string longLine = std::string(300, 'M');
    makeEdit(edittest::kTextBoxStyle, kBox);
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
    script::click(box, POINT{1 + 8 * tm.tmAveCharWidth + 1, edittest::pointAt("", 0, 0).y});
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 2)); }, "after the tab");
    // The right arrow of the bar (below the client area) turns by one average character.
    script::click(box, POINT{client.right - 6, client.bottom + 8});
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), tm.tmAveCharWidth); }, "arrow");
    // Dragging the box to the right end shows the end of the long line.
    script::drag(box, POINT{17 + 8, client.bottom + 8}, POINT{client.right + 40, client.bottom + 8});
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi); }, "thumb");
    script::click(box, POINT{client.right - 2, edittest::pointAt("", 0, 1).y});
    script::check([&] {
        EXPECT_EQ(selection().first, lineIndex(1) + 300);
        EXPECT_EQ(GetScrollPos(e, SB_HORZ), hi);
    }, "end of the long line");
    // Home brings the view back to the left edge.
    script::key(VK_HOME);
    script::check([&] { EXPECT_EQ(GetScrollPos(e, SB_HORZ), 0); }, "home");
    edittest::quit();
    edittest::runLoop();
}

TEST(EditMulti, MessagesOnLinesAndText) {
    makeEdit(edittest::kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    // A text with a NUL shows up to the NUL.
    const char withNul[] = "abc\0def\r\nghi";
    SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(withNul));
    EXPECT_EQ(GetWindowTextLength(e), 3);
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 1);
    // Lines and scrolling by lines.
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i) lines.push_back(std::string(std::size_t(i % 7), 'x'));
    setText(page(lines));
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 81);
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
