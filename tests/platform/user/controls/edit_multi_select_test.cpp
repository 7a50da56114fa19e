// The multi-line read-only edit control: selection by mouse and keys, WM_COPY,
// EM_SETREADONLY, and Enter staying in the box.
#include "platform/user/controls/edit_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The tests live in the harness's namespace and use its helpers unqualified.
namespace edittest {
namespace {

using script::Shift;

// The expected strings follow from byte offsets. Each CR LF counts as two bytes, so the lines
// start at 0, 13, 21, 32 and 44, and the last one is 8 bytes long, 0xC4 being a single byte.
// Everything here is sent directly, so the test needs no script loop.
TEST(EditMulti, CopyPutsExactlyTheSelectedBytesOnTheClipboard) {
    const std::vector<std::string> lines{"10 REM Test", "20 A=1", "  PRINT a", "40 GOTO 20",
                                         "50 END \xC4"};
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    // The viewer's copy: empty the clipboard, then ask the box to copy.
    auto viewerCopy = [&] {
        // A failed ASSERT leaves just this lambda, and the test goes on to its own checks. The
        // clipboard is closed before WM_COPY so that it is not held open while the box copies.
        ASSERT_TRUE(OpenClipboard(0));
        EmptyClipboard();
        CloseClipboard();
        SendMessage(e, WM_COPY, 0, 0);
    };
    select(lineIndex(2), lineIndex(2) + 9);
    viewerCopy();
    EXPECT_EQ(clipboardBytes(), "  PRINT a");
    EXPECT_EQ(systemClipboard(), "  PRINT a");

    select(lineIndex(1) + 1, lineIndex(4) + 8);
    viewerCopy();
    EXPECT_EQ(clipboardBytes(), "0 A=1\r\n  PRINT a\r\n40 GOTO 20\r\n50 END \xC4");
    EXPECT_EQ(systemClipboard(), "0 A=1\n  PRINT a\n40 GOTO 20\n50 END \xC3\x84");

    // An empty selection copies nothing: the clipboard keeps what it had...
    setSystemClipboard("vorher");
    select(lineIndex(3), lineIndex(3));
    SendMessage(e, WM_COPY, 0, 0);
    EXPECT_EQ(clipboardBytes(), "vorher");
    // ...so after the viewer's emptying it is empty.
    viewerCopy();
    EXPECT_EQ(clipboardBytes(), "<none>");
    EXPECT_EQ(systemClipboard(), "");
}

// Each line is 8 bytes plus CR LF, so line n starts at offset 10n. The steps are queued here and
// run in runLoop, each starting from the selection the one before it left, so an inserted step
// shifts the expectations after it.
TEST(EditMulti, MouseAndShiftKeysSelect) {
    std::vector<std::string> lines(60, "ABCDEFGH");
    makeEdit(kTextBoxStyle, kBox);
    const HWND e = harness().edit;
    setText(page(lines));
    auto box = script::window(e);
    const std::string l = lines[0];
    script::click(box, pointAt(l, 3, 2));
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(2) + 3)); },
        "click");
    script::key(VK_DOWN, Shift);
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(3) + 3)); },
        "Shift+Down");
    script::key(VK_END, Shift);
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(3) + 8)); },
        "Shift+End");
    script::key(VK_HOME, Shift);
    script::key(VK_LEFT, Shift); // over the line break: one step
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(2) + 3, lineIndex(2) + 8)); },
        "Shift+Home, Shift+Left");
    // The caret keeps column 8 and goes from 28 over 18 to 8. It is now before the anchor at 23,
    // which therefore becomes the second number of the pair.
    script::key(VK_UP, Shift);
    script::key(VK_UP, Shift);
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(0) + 8, lineIndex(2) + 3)); },
        "Shift+Up over the anchor");
    script::key(VK_RIGHT, Shift);
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1), lineIndex(2) + 3)); },
                  "Shift+Right over the line break");
    // A press without Shift sets a new anchor at 11. The Shift+click below keeps it and moves the
    // caret to 62.
    script::drag(box, pointAt(l, 1, 1), pointAt(l, 5, 4));
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1) + 1, lineIndex(4) + 5)); },
        "drag");
    script::click(box, pointAt(l, 2, 6), Shift);
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(1) + 1, lineIndex(6) + 2)); },
        "Shift+click");
    // Up, Down and the page keys move the caret by lines and keep it in view.
    script::key(VK_UP);
    // Without Shift the selection collapses, and the move starts from the caret at 62, not from
    // the anchor: 62 becomes 52.
    script::check(
        [&] { EXPECT_EQ(selection(), std::make_pair(lineIndex(5) + 2, lineIndex(5) + 2)); }, "Up");
    script::key(VK_NEXT);
    script::check(
        [&] {
            EXPECT_EQ(caretLine(), 5 + visibleRows());
            expectCaretInView("PageDown");
        },
        "PageDown");
    // Two more pages reach the last line only if 5 + 3 * visibleRows() is at least 60, so the box
    // must show 19 rows or more.
    script::key(VK_NEXT);
    script::key(VK_NEXT);
    script::check(
        [&] {
            EXPECT_EQ(caretLine(), 60); // the empty line after the last CR LF
            expectCaretInView("PageDown at the end");
            EXPECT_GE(firstVisible(), 61 - visibleRows());
        },
        "PageDown at the end");
    script::key(VK_PRIOR);
    script::check(
        [&] {
            EXPECT_EQ(caretLine(), 60 - visibleRows());
            expectCaretInView("PageUp");
        },
        "PageUp");
    script::key(VK_HOME, script::Ctrl);
    script::key(VK_UP);
    script::check(
        [&] {
            EXPECT_EQ(selection(), std::make_pair(0, 0));
            EXPECT_EQ(firstVisible(), 0);
        },
        "Ctrl+Home, Up at the top");
    quit();
    runLoop();
}

TEST(EditMulti, ReadOnlyKeepsItsTextAndEnterStaysInTheBox) {
    auto& h = makeEdit(kTextBoxStyle, kBox);
    const HWND e = h.edit;
    const std::string text = page({"eins", "zwei", "drei"});
    setText(text);
    SendMessage(e, EM_SETREADONLY, TRUE, 0);
    setSystemClipboard("neu");
    auto box = script::window(e);
    script::click(box, pointAt("eins", 2, 0));
    // The click gives the box the focus, which is itself notified. Clearing has to be a step,
    // because a direct call would run before the queued click.
    script::step([&] { h.notes.clear(); }, "clear");
    script::type("xyz");
    script::key(VK_BACK);
    script::key(VK_DELETE);
    script::key(VK_RETURN);
    // Covers "eins" and its CR LF, so that a cut would have something to remove and a paste
    // something to replace.
    setSel(0, 6);
    script::key('X', script::Ctrl);
    script::key('V', script::Ctrl);
    script::key(VK_DELETE, Shift);
    script::key(VK_INSERT, Shift);
    script::check(
        [&] {
            EXPECT_EQ(editText(), text);
            EXPECT_TRUE(h.notes.empty()); // no change, and Enter made no command
            EXPECT_EQ(systemClipboard(), "neu");
            EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
        },
        "read-only");
    // Copying is still allowed.
    script::key('C', script::Ctrl);
    // The selection 0 to 6 has outlived the refused cuts and pastes, and its CR LF arrives as LF.
    script::check([&] { EXPECT_EQ(systemClipboard(), "eins\n"); }, "copy");
    // Writable, the box takes typing and Enter.
    script::step([&] { SendMessage(e, EM_SETREADONLY, FALSE, 0); }, "writable");
    // With the caret at the front, "0" and the CR LF from Enter land before the old text.
    setSel(0, 0);
    script::type("0");
    script::key(VK_RETURN);
    script::check(
        [&] {
            EXPECT_EQ(editText(), "0\r\n" + text);
            EXPECT_FALSE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
            EXPECT_TRUE(h.otherCommands().empty());
            // Switched inside the check, so that it comes after the writable state was tested and
            // before "z" is typed.
            SendMessage(e, EM_SETREADONLY, TRUE, 0);
        },
        "writable");
    script::type("z");
    script::check(
        [&] {
            EXPECT_EQ(editText(), "0\r\n" + text);
            h.notes.clear();
        },
        "read-only again");
    // Esc is left to the dialog.
    script::key(VK_ESCAPE);
    script::check(
        [&] {
            EXPECT_EQ(h.otherCommands(), std::vector<WORD>{WORD(IDCANCEL)});
            EXPECT_EQ(editText(), "0\r\n" + text);
        },
        "Esc");
    quit();
    runLoop();
}

} // namespace
} // namespace edittest
