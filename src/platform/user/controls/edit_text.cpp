/*
 * Keeps a byte buffer together with a table of line starts and the two ends of a selection, and
 * answers position questions from them. Both setText and replaceSelection change the bytes, set
 * the caret and rebuild the table through relines; a new way of changing the text must do the
 * same, or line queries go wrong. Public queries clamp the offsets and line numbers they are
 * given, so callers may pass values out of range. The string views returned point into the buffer
 * and hold only until the text next changes.
 */
#include "platform/user/controls/edit_text.h"

#include <algorithm>

namespace user {

// Even the empty text needs its one entry in starts_, because lineStart and lineEnd clamp to
// lineCount() - 1.
EditText::EditText(bool multiLine) : multiLine_(multiLine) {
    relines();
}

// Text already longer than a new limit stays as it is; the limit counts only at the next
// replaceSelection.
void EditText::setLimit(int limit) {
    limit_ = (limit <= 0 || limit > hardLimit) ? hardLimit : limit;
}

bool EditText::setText(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(hardLimit)) return false;
    text_.assign(text);
    anchor_ = caret_ = 0;
    relines();
    return true;
}

int EditText::clamp(int pos) const {
    return std::clamp(pos, 0, length());
}

void EditText::select(int anchor, int caret) {
    anchor_ = clamp(anchor);
    caret_ = clamp(caret);
}

void EditText::moveCaret(int pos, bool extend) {
    caret_ = clamp(pos);
    if (!extend) anchor_ = caret_;
}

std::string_view EditText::selectedText() const {
    return std::string_view(text_).substr(std::size_t(selStart()),
                                          std::size_t(selEnd() - selStart()));
}

EditText::Replaced EditText::replaceSelection(std::string_view insert) {
    const int start = selStart();
    const int removed = selEnd() - start;
    // The selected bytes make room first: limit 10, length 8 and 3 selected leave 5. The floor of
    // 0 matters when the text is already over the limit, as setText checks only the ceiling.
    const int room = std::max(0, limit_ - (length() - removed));
    Replaced result;
    if (static_cast<int>(insert.size()) > room) {
        insert = insert.substr(0, std::size_t(room));
        result.truncated = true;
    }
    if (removed == 0 && insert.empty()) return result;
    text_.replace(std::size_t(start), std::size_t(removed), insert);
    anchor_ = caret_ = start + static_cast<int>(insert.size());
    relines();
    result.changed = true;
    return result;
}

// "ab\r\ncd" gives starts 0 and 4; a text ending in CR LF gets an empty last line.
void EditText::relines() {
    starts_.assign(1, 0);
    if (!multiLine_) return;
    for (std::size_t i = 0; i + 1 < text_.size(); ++i) {
        if (text_[i] == '\r' && text_[i + 1] == '\n') {
            starts_.push_back(static_cast<int>(i + 2));
            ++i;
        }
    }
}

int EditText::lineStart(int line) const {
    line = std::clamp(line, 0, lineCount() - 1);
    return starts_[std::size_t(line)];
}

int EditText::lineEnd(int line) const {
    line = std::clamp(line, 0, lineCount() - 1);
    if (line + 1 < lineCount()) return starts_[std::size_t(line) + 1] - 2;
    return length();
}

std::string_view EditText::lineText(int line) const {
    const int start = lineStart(line);
    return std::string_view(text_).substr(std::size_t(start), std::size_t(lineEnd(line) - start));
}

int EditText::lineOf(int offset) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), clamp(offset));
    return static_cast<int>(it - starts_.begin()) - 1;
}

int EditText::prevPos(int pos) const {
    pos = clamp(pos);
    if (pos == 0) return 0;
    if (multiLine_ && pos >= 2 && text_[std::size_t(pos) - 2] == '\r' &&
        text_[std::size_t(pos) - 1] == '\n' && lineStart(lineOf(pos)) == pos)
        return pos - 2;
    return pos - 1;
}

int EditText::nextPos(int pos) const {
    pos = clamp(pos);
    if (pos >= length()) return length();
    const int line = lineOf(pos);
    if (multiLine_ && pos == lineEnd(line) && line + 1 < lineCount()) return lineStart(line + 1);
    return pos + 1;
}

// Does not clamp: `pos` must be below length(), which the callers test first.
bool EditText::isBlank(int pos) const {
    const char c = text_[std::size_t(pos)];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int EditText::wordLeft(int pos) const {
    pos = clamp(pos);
    while (pos > 0 && isBlank(pos - 1))
        --pos;
    while (pos > 0 && !isBlank(pos - 1))
        --pos;
    return pos;
}

int EditText::wordRight(int pos) const {
    pos = clamp(pos);
    while (pos < length() && !isBlank(pos))
        ++pos;
    while (pos < length() && isBlank(pos))
        ++pos;
    return pos;
}

// Never leaves the line, so a CR LF is not part of the run. In "ab  cd" position 2 gives the
// blanks [2, 4) and position 6, the end, gives [4, 6). An empty line gives an empty range.
std::pair<int, int> EditText::wordAt(int pos) const {
    pos = clamp(pos);
    const int line = lineOf(pos);
    const int lo = lineStart(line);
    const int hi = lineEnd(line);
    if (hi == lo) return {pos, pos};
    // At the end of a line the run to the left is the one meant.
    const int probe = pos < hi ? pos : hi - 1;
    const bool blank = isBlank(probe);
    int start = probe;
    int end = probe;
    while (start > lo && isBlank(start - 1) == blank)
        --start;
    while (end < hi && isBlank(end) == blank)
        ++end;
    return {start, end};
}

} // namespace user
