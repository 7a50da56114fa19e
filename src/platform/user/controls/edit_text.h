// The text of an edit control: its bytes (code page 1252), its line starts and
// its selection. Offsets are byte offsets into the text. A multi-line text
// breaks at CR LF only; a lone CR or LF is an ordinary character of its line.
// A single-line text is one line whatever it holds.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace user {

class EditText {
  public:
    // The most an edit control holds (the old 16-bit ceiling).
    static constexpr int hardLimit = 32767;

    explicit EditText(bool multiLine);

    bool multiLine() const { return multiLine_; }
    const std::string& text() const { return text_; }
    int length() const { return static_cast<int>(text_.size()); }

    // The limit on what replaceSelection may make the text grow to (EM_LIMITTEXT);
    // 0 or anything above the ceiling means the ceiling.
    int limit() const { return limit_; }
    void setLimit(int limit);

    // Replaces the whole text; caret to 0, nothing selected. Refused (false, text
    // unchanged) when the text is longer than the ceiling.
    bool setText(std::string_view text);

    // Selection: the anchor stays where a selection began, the caret moves.
    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    int selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    int selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    void select(int anchor, int caret); // both clamped to 0..length
    void moveCaret(int pos, bool extend);
    std::string_view selectedText() const;

    struct Replaced {
        bool changed = false;   // the text is different now
        bool truncated = false; // not all of the insertion fitted under the limit
    };
    // Replaces the selection with `insert` (cut so the text stays within the
    // limit); the caret stands after the inserted bytes, nothing selected.
    Replaced replaceSelection(std::string_view insert);

    // Lines (there is always at least one).
    int lineCount() const { return static_cast<int>(starts_.size()); }
    int lineStart(int line) const;
    int lineEnd(int line) const; // before the line's CR LF
    int lineLength(int line) const { return lineEnd(line) - lineStart(line); }
    std::string_view lineText(int line) const;
    int lineOf(int offset) const;

    // Caret steps: a CR LF line break is one step; word steps stop at the
    // starts of runs of non-blank characters.
    int prevPos(int pos) const;
    int nextPos(int pos) const;
    int wordLeft(int pos) const;
    int wordRight(int pos) const;
    // The run of word (or of blank) characters around `pos`, as [start, end).
    std::pair<int, int> wordAt(int pos) const;

  private:
    void relines();
    int clamp(int pos) const;
    bool isBlank(int pos) const;

    bool multiLine_;
    std::string text_;
    std::vector<int> starts_;
    int limit_ = hardLimit;
    int anchor_ = 0;
    int caret_ = 0;
};

} // namespace user
