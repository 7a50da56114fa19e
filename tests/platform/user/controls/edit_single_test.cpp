// The single-line edit control (the search field's style), driven as a user
// would: typing, caret keys, mouse selection, the clipboard keys.
#include "platform/user/controls/edit_harness.h"

#include "platform/user/clipboard_testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The tests live in the harness's namespace and use its helpers unqualified.
namespace edittest {
namespace {

using script::Ctrl;
using script::Shift;

// Each test queues user actions and checks as script steps on one edit control, and runLoop then
// plays them in that order. Because nothing happens while the steps are being queued, reads of the
// control and changes to the clipboard are wrapped in lambdas that take their turn between the
// keys. Keys and the mouse act on the state left by the step before, so most expectations follow
// from the whole sequence. Typed and clipboard text is UTF-8, while the control's text is compared
// as 1252 bytes.
struct KeyCase {
    const char* name;
    std::string initial;
    std::function<void()> actions; // script steps
    // The expected content in 1252 bytes, one byte for each character.
    std::string text;
    // Start and end in ascending order; equal numbers mean a bare caret. The pair does not tell at
    // which end the caret stands.
    std::pair<int, int> sel;
};

TEST(EditSingle, TypingAndCaretKeys) {
    const KeyCase cases[] = {
        {"typed 1252 characters",
         "",
         [] {
             // Eleven UTF-8 bytes make seven characters, hence the caret at 7. The literal is
             // split because a hex escape would otherwise swallow the following "e" as another
             // digit.
             script::type("Gr\xC3\xB6\xC3\x9F"
                          "e \xE2\x82\xAC");
         },
         "Gr\xF6\xDF"
         "e \x80",
         {7, 7}},
        {"Backspace at the end",
         "abc",
         [] {
             script::key(VK_END);
             script::key(VK_BACK);
         },
         "ab",
         {2, 2}},
        {"Delete at Home",
         "abc",
         [] {
             script::key(VK_HOME);
             script::key(VK_DELETE);
         },
         "bc",
         {0, 0}},
        {"Backspace at Home does nothing",
         "abc",
         [] {
             script::key(VK_HOME);
             script::key(VK_BACK);
         },
         "abc",
         {0, 0}},
        {"Delete at End does nothing",
         "abc",
         [] {
             script::key(VK_END);
             script::key(VK_DELETE);
         },
         "abc",
         {3, 3}},
        {"Left and Right insert in the middle",
         "ace",
         [] {
             script::key(VK_HOME);
             script::key(VK_RIGHT);
             // The caret is at 1, so "ace" becomes "abce"; End and Left then put it at 3, before
             // the "e", for the "d".
             script::type("b");
             script::key(VK_END);
             script::key(VK_LEFT);
             script::type("d");
         },
         "abcde",
         {4, 4}},
        {"Shift+Left twice from the end",
         "abcd",
         [] {
             script::key(VK_END);
             // The anchor stays at 4 while the caret goes to 3 and then 2.
             script::key(VK_LEFT, Shift);
             script::key(VK_LEFT, Shift);
         },
         "abcd",
         {2, 4}},
        {"Shift+Home from the middle, then typing replaces",
         "abcd",
         [] {
             setSel(2, 2);
             // This selects 0 to 2, so the typed letter replaces "ab" and leaves the caret behind
             // it at 1.
             script::key(VK_HOME, Shift);
             script::type("X");
         },
         "Xcd",
         {1, 1}},
        {"Shift+End, then Delete",
         "abcd",
         [] {
             script::key(VK_HOME);
             script::key(VK_RIGHT);
             script::key(VK_END, Shift);
             script::key(VK_DELETE);
         },
         "a",
         {1, 1}},
        {"Backspace takes the selection only",
         "abcdef",
         [] {
             setSel(1, 3);
             // Only "bc" goes. Deleting the character before the selection as well would also lose
             // the "a".
             script::key(VK_BACK);
         },
         "adef",
         {1, 1}},
        {"Right without Shift drops the selection",
         "abcd",
         [] {
             setSel(0, 2);
             // The caret steps on from its own end of the selection, 2 to 3; it does not just
             // collapse at 2.
             script::key(VK_RIGHT);
         },
         "abcd",
         {3, 3}},
        {"Shift+Right back over the anchor",
         "abcd",
         [] {
             setSel(2, 2);
             // The caret goes 1, 2, 3 around the anchor at 2: one character selected, then none,
             // then the one on the other side.
             script::key(VK_LEFT, Shift);
             script::key(VK_RIGHT, Shift);
             script::key(VK_RIGHT, Shift);
         },
         "abcd",
         {2, 3}},
        {"Ctrl+Left and Ctrl+Right by words",
         "PRINT a$, b",
         [] {
             script::key(VK_END);
             // From 11 the caret goes to 10, the start of "b", and then to 6, because "a$," counts
             // as one word.
             script::key(VK_LEFT, Ctrl);
             script::key(VK_LEFT, Ctrl);
             // Ctrl and Shift together extend by a word, from the anchor at 6 to 10.
             script::key(VK_RIGHT, {true, true, false});
         },
         "PRINT a$, b",
         {6, 10}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeEdit(kSearchFieldStyle, kField, c.initial);
        // The click gives the control the focus. Where it puts the caret does not matter, since
        // every case with initial text first sets its own position.
        script::click(edit());
        c.actions();
        // Capturing by reference works because runLoop plays the step within the same pass of the
        // loop.
        script::check([&] {
            EXPECT_EQ(editText(), c.text);
            EXPECT_EQ(selection(), c.sel);
        });
        // Queued last, so that the loop ends only after the check and the next case can start with
        // a new control.
        quit();
        runLoop();
    }
}

TEST(EditSingle, MouseClickDragShiftClickAndDoubleClick) {
    const std::string text = "ABCDEFGH IJK";
    makeEdit(kSearchFieldStyle, kField, text);
    script::click(edit(), pointAt(text, 2));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 2)); }, "click");
    script::drag(edit(), pointAt(text, 1), pointAt(text, 5));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(1, 5)); }, "drag right");
    // The anchor at 1 from the last drag is kept and only the caret moves to 7.
    script::click(edit(), pointAt(text, 7), Shift);
    script::check([] { EXPECT_EQ(selection(), std::make_pair(1, 7)); }, "shift click");
    script::drag(edit(), pointAt(text, 6), pointAt(text, 3));
    script::check(
        [] {
            EXPECT_EQ(selection(), std::make_pair(3, 6));
            // The caret stands where the drag ended: Shift+Left grows to the left.
        },
        "drag left");
    // The caret goes from 3 to 2 with the anchor at 6. Were it at the right end, the result would
    // be 3 to 5.
    script::key(VK_LEFT, Shift);
    script::check([] { EXPECT_EQ(selection(), std::make_pair(2, 6)); }, "anchor kept");
    // Offset 10 lies inside "IJK", which spans 9 to 12.
    script::doubleClick(edit(), pointAt(text, 10));
    script::check([] { EXPECT_EQ(selection(), std::make_pair(9, 12)); }, "double click");
    // Dragging past the right edge of a short text ends at its end.
    script::drag(edit(), pointAt(text, 0), POINT{400, 10});
    script::check([&] { EXPECT_EQ(selection(), std::make_pair(0, int(text.size()))); }, "drag out");
    quit();
    runLoop();
}

TEST(EditSingle, ClipboardKeys) {
    makeEdit(kSearchFieldStyle, kField, "Hallo Welt");
    script::click(edit());
    setSel(6, 10);
    script::key('C', Ctrl);
    script::check(
        [] {
            EXPECT_EQ(systemClipboard(), "Welt");
            EXPECT_EQ(editText(), "Hallo Welt");
        },
        "Ctrl+C");
    setSel(0, 6);
    script::key('X', Ctrl);
    script::check(
        [] {
            EXPECT_EQ(systemClipboard(), "Hallo ");
            EXPECT_EQ(editText(), "Welt");
        },
        "Ctrl+X");
    // The cut left the caret at the front, so End is needed for the paste to append.
    script::key(VK_END);
    script::key('V', Ctrl);
    script::check([] { EXPECT_EQ(editText(), "WeltHallo "); }, "Ctrl+V");
    setSel(0, 4);
    script::key(VK_DELETE, Shift);
    script::check(
        [] {
            EXPECT_EQ(systemClipboard(), "Welt");
            EXPECT_EQ(editText(), "Hallo ");
        },
        "Shift+Del");
    script::key(VK_HOME);
    script::key(VK_INSERT, Shift);
    script::check([] { EXPECT_EQ(editText(), "WeltHallo "); }, "Shift+Ins");
    script::step([] { setSystemClipboard("fremd"); }, "another program");
    // Offsets 4 to 9 hold "Hallo" without its trailing blank.
    setSel(4, 9);
    script::key(VK_INSERT, Ctrl);
    script::check([] { EXPECT_EQ(systemClipboard(), "Hallo"); }, "Ctrl+Ins");
    // Text of another program: 1252 forms, and only its first line in a single line.
    script::step(
        [] {
            // The UTF-8 euro sign and umlaut become one byte each, and "zwei" after the line feed
            // is dropped. The split literal keeps the "5" out of the hex escape.
            setSystemClipboard("\xE2\x82\xAC"
                               "5 f\xC3\xBCr\nzwei\n");
        },
        "another program");
    // An end of -1 selects up to the end of the text, so the paste replaces everything.
    setSel(0, -1);
    script::key('V', Ctrl);
    script::check(
        [] {
            EXPECT_EQ(editText(), "\x80"
                                  "5 f\xFCr");
        },
        "first line");
    // An empty selection copies nothing.
    script::step([] { setSystemClipboard("bleibt"); }, "another program");
    setSel(2, 2);
    script::key('C', Ctrl);
    script::check([] { EXPECT_EQ(systemClipboard(), "bleibt"); }, "empty copy");
    // The clipboard held by another program: cut keeps the text.
    script::step([] { user::clipboardHeldByOther(true); }, "held");
    setSel(0, 2);
    // The copy has to succeed before the text is removed; with the clipboard held, neither this
    // cut nor the paste after it changes the text.
    script::key('X', Ctrl);
    script::key('V', Ctrl);
    script::check(
        [] {
            EXPECT_EQ(editText(), "\x80"
                                  "5 f\xFCr");
            // Released inside the step, after both keys have been played. A plain call here would
            // run while the steps are still being queued.
            user::clipboardHeldByOther(false);
        },
        "held");
    quit();
    runLoop();
}

} // namespace
} // namespace edittest
