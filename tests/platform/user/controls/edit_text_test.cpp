// The text model of the edit control: lines, caret steps, words, replacement.
#include "platform/user/controls/edit_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using user::EditText;

// The tests call the text model directly, without a window, and compare its lines, offsets and
// selection with values worked out by hand. Offsets count bytes, with a CR LF taking two of them,
// and the constructor's flag decides whether CR LF breaks a line at all. Replacing the selection
// changes the text, the caret and the line table together, within the current limit. This helper
// reads all lines through lineCount and lineText, so a test can compare the whole division at
// once.
std::vector<std::string> linesOf(const EditText& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.lineCount(); ++i)
        out.emplace_back(t.lineText(i));
    return out;
}

TEST(EditText, MultiLineBreaksAtCrLfOnly) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"abc", {"abc"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a", ""}},
        {"\r\n\r\n", {"", "", ""}},
        {"a\rb\nc", {"a\rb\nc"}},       // lone CR and LF stay in the line
        {"abc\r\r\nd", {"abc\r", "d"}}, // CR CR LF: the first CR belongs to the line
        {"x\n\r\ny", {"x\n", "y"}},
    };
    for (const Case& c : cases) {
        EditText t(true);
        ASSERT_TRUE(t.setText(c.text));
        EXPECT_EQ(linesOf(t), c.lines) << testing::PrintToString(c.text);
    }
    // Without the multi-line flag the CR LF is ordinary text and there is just one line.
    EditText single(false);
    single.setText("a\r\nb");
    EXPECT_EQ(linesOf(single), std::vector<std::string>{"a\r\nb"});
}

TEST(EditText, LineOfAndLineStartsCountCrLfAsTwoBytes) {
    EditText t(true);
    // The lines cover 0 to 2, 4 to 6, 8 to 8 and 10 to 13; the two bytes after each of the first
    // three are its CR LF.
    t.setText("ab\r\ncd\r\n\r\nefg");
    EXPECT_EQ(t.lineCount(), 4);
    const int starts[] = {0, 4, 8, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.lineStart(i), starts[i]);
    // The end of a line excludes its CR LF; for the last line it is the length of the text.
    EXPECT_EQ(t.lineEnd(0), 2);
    EXPECT_EQ(t.lineEnd(3), 13);
    // Offsets inside a CR LF belong to the line before it.
    const int lineOf[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3};
    for (int off = 0; off <= 13; ++off)
        EXPECT_EQ(t.lineOf(off), lineOf[off]) << off;
    // Offsets outside the text are clamped to the first or the last line.
    EXPECT_EQ(t.lineOf(-5), 0);
    EXPECT_EQ(t.lineOf(999), 3);
}

TEST(EditText, CaretStepsTreatCrLfAsOneStep) {
    EditText t(true);
    t.setText("a\r\n\r\nb\rc");
    std::vector<int> forward{0};
    // The walk ends only if each step makes progress. The pairs at 1 and 3 are crossed in one step
    // each, the lone CR at 6 as a single character.
    while (forward.back() < t.length())
        forward.push_back(t.nextPos(forward.back()));
    EXPECT_EQ(forward, (std::vector<int>{0, 1, 3, 5, 6, 7, 8}));
    std::vector<int> backward{t.length()};
    while (backward.back() > 0)
        backward.push_back(t.prevPos(backward.back()));
    EXPECT_EQ(backward, (std::vector<int>{8, 7, 6, 5, 3, 1, 0}));

    EditText single(false);
    single.setText("a\r\nb");
    // In a single line the caret may stand between CR and LF, at 2.
    EXPECT_EQ(single.nextPos(1), 2);
    EXPECT_EQ(single.prevPos(3), 2);
}

TEST(EditText, WordStepsAndWordAt) {
    EditText t(true);
    t.setText("PRINT  a$, b\r\nGOTO 10");
    // A step to the right also skips the blanks after the word, so it lands on "a$," at 7 and not
    // at 5.
    EXPECT_EQ(t.wordRight(0), 7);
    EXPECT_EQ(t.wordRight(7), 11);
    EXPECT_EQ(t.wordRight(11), 14); // across the line break to "GOTO"
    EXPECT_EQ(t.wordLeft(14), 11);
    // From inside "a$," the step goes to the start of that same word.
    EXPECT_EQ(t.wordLeft(9), 7);
    EXPECT_EQ(t.wordLeft(0), 0);
    EXPECT_EQ(t.wordAt(2), (std::pair<int, int>{0, 5}));
    EXPECT_EQ(t.wordAt(5), (std::pair<int, int>{5, 7}));    // the blanks between words
    EXPECT_EQ(t.wordAt(12), (std::pair<int, int>{11, 12})); // end of a line: the word before
    EXPECT_EQ(t.wordAt(21), (std::pair<int, int>{19, 21}));
    EditText empty(false);
    EXPECT_EQ(empty.wordAt(0), (std::pair<int, int>{0, 0}));
}

TEST(EditText, SelectionIsClampedAndOrdered) {
    EditText t(false);
    t.setText("hello");
    // The first argument is the anchor and the second the caret, so the caret is at 1 although the
    // selection reads 1 to 4.
    t.select(4, 1);
    EXPECT_EQ(t.selStart(), 1);
    EXPECT_EQ(t.selEnd(), 4);
    EXPECT_EQ(t.caret(), 1);
    EXPECT_EQ(t.selectedText(), "ell");
    t.select(-3, 99);
    EXPECT_EQ(t.anchor(), 0);
    EXPECT_EQ(t.caret(), 5);
    t.moveCaret(2, false);
    EXPECT_FALSE(t.hasSelection());
    // Extending keeps the anchor at 2, where the plain move before it put both ends.
    t.moveCaret(4, true);
    EXPECT_EQ(t.selectedText(), "ll");
    EXPECT_TRUE(t.setText("new"));
    EXPECT_EQ(t.caret(), 0);
    EXPECT_FALSE(t.hasSelection());
}

TEST(EditText, ReplaceSelectionKeepsTheLimit) {
    struct Case {
        int limit;
        std::string text;
        int selFrom, selTo;
        std::string insert;
        std::string result;
        bool changed, truncated;
        int caret;
    };
    // With limit 0 these rows insert without truncation. Otherwise the room is the limit less what
    // remains outside the selection: with limit 3, replacing "a" in "abc" leaves room for the "X"
    // of "XYZ" only.
    const Case cases[] = {
        {0, "abc", 3, 3, "d", "abcd", true, false, 4},
        {0, "abc", 1, 2, "XY", "aXYc", true, false, 3},
        {0, "abc", 0, 3, "", "", true, false, 0},
        {0, "abc", 1, 1, "", "abc", false, false, 1},
        {4, "abc", 3, 3, "def", "abcd", true, true, 4},
        {3, "abc", 3, 3, "d", "abc", false, true, 3},
        {3, "abc", 0, 1, "XYZ", "Xbc", true, true, 1},
        {2, "abcd", 4, 4, "e", "abcd", false, true, 4}, // over the limit already: no room
        {2, "abcd", 0, 4, "xyz", "xy", true, true, 2},
    };
    for (const Case& c : cases) {
        EditText t(false);
        t.setText(c.text);
        // The limit is set after the text, so the rows with limit 2 begin with four bytes, already
        // above it.
        t.setLimit(c.limit);
        t.select(c.selFrom, c.selTo);
        const auto r = t.replaceSelection(c.insert);
        EXPECT_EQ(t.text(), c.result) << c.text << " + " << c.insert;
        EXPECT_EQ(r.changed, c.changed) << c.text << " + " << c.insert;
        EXPECT_EQ(r.truncated, c.truncated) << c.text << " + " << c.insert;
        EXPECT_EQ(t.caret(), c.caret);
        EXPECT_FALSE(t.hasSelection());
    }
}

TEST(EditText, CeilingAndLinesAfterReplace) {
    EditText t(true);
    // A text one byte over the ceiling is refused as a whole, not cut, and the model stays empty.
    EXPECT_FALSE(t.setText(std::string(EditText::hardLimit + 1, 'x')));
    EXPECT_EQ(t.length(), 0);
    EXPECT_TRUE(t.setText(std::string(EditText::hardLimit, 'x')));
    t.setLimit(100000);
    EXPECT_EQ(t.limit(), EditText::hardLimit);
    t.select(1, 1);
    // The text fills the ceiling and nothing is selected, so there is no room for the CR LF.
    EXPECT_TRUE(t.replaceSelection("\r\n").truncated);
    t.setText("ab");
    t.select(1, 1);
    t.replaceSelection("\r\n");
    EXPECT_EQ(linesOf(t), (std::vector<std::string>{"a", "b"}));
    // Four bytes are "a", CR, LF and "b". An emptied text still has one line.
    t.select(0, 4);
    t.replaceSelection("");
    EXPECT_EQ(t.lineCount(), 1);
}

} // namespace
