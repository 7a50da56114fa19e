// DrawText: formatted text in a rectangle, with line breaks, word wrapping,
// alignment, tab expansion and '&' mnemonics.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/user.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace user {

namespace {

// One line as it is drawn: the characters shown (mnemonic markers taken out)
// and the positions of the underlined ones.
struct TextLine {
    // Tabs stay in as characters, because their width depends on where they fall in the line.
    std::string chars;
    // Positions in chars, counted after the markers are gone: "E&xit" gives "Exit" and position 1.
    std::vector<std::size_t> underlined;
    // Stays 0 until layoutLines or sliceLine measures the line; resolvePrefixes does not set it.
    int width = 0;
};

// Widths of the characters in the DC's font, measured once per character and call.
class CharWidths {
  public:
    CharWidths(HDC hdc, bool expandTabs) : hdc_(hdc), expandTabs_(expandTabs) {
        // -1 means not measured yet, since 0 could be a real width.
        widths_.fill(-1);
        SIZE cell{};
        gdi::textCell(hdc, &cell);
        // Stops lie eight cell widths apart; the minimum of 1 keeps advance from dividing by zero.
        tabStop_ = std::max(1, 8 * cell.cx);
    }

    // The pen position after `c` drawn at `x` (x counted from the start of the line).
    int advance(int x, unsigned char c) {
        // A tab goes to the next stop strictly beyond x. With stops every 64, x = 10 goes to 64
        // and x = 64 goes to 128.
        if (c == '\t' && expandTabs_) return (x / tabStop_ + 1) * tabStop_;
        return x + widthOf(c);
    }
    int widthOf(unsigned char c) {
        int& w = widths_[c];
        if (w < 0) {
            const char ch = static_cast<char>(c);
            w = LOWORD(GetTextExtent(hdc_, &ch, 1));
        }
        return w;
    }
    int measure(std::string_view s) {
        // Measuring starts at pen 0, so text with tabs must be passed from the start of its line;
        // a piece from the middle would meet other stops.
        int x = 0;
        for (unsigned char c : s)
            x = advance(x, c);
        return x;
    }
    bool expandTabs() const { return expandTabs_; }

  private:
    HDC hdc_;
    bool expandTabs_;
    int tabStop_ = 8;
    std::array<int, 256> widths_{};
};

// A paragraph: text between line breaks, with '&' markers resolved.
TextLine resolvePrefixes(std::string_view raw, bool prefixes) {
    TextLine out;
    if (!prefixes) {
        out.chars.assign(raw);
        return out;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out.chars.push_back(raw[i]);
            continue;
        }
        if (i + 1 >= raw.size()) break; // a lone '&' at the end shows nothing
        // Recorded before the character is added, so the size is the position it will get. A
        // doubled marker records nothing: "A&&B" shows as "A&B" with no underline.
        if (raw[i + 1] != '&') out.underlined.push_back(out.chars.size());
        // Steps over the marker and takes the next character as it is, so the second '&' of a pair
        // is not read as a new marker.
        out.chars.push_back(raw[++i]);
    }
    return out;
}

// Splits at CR LF, CR or LF; a break at the very end starts no further line.
std::vector<std::string_view> splitParagraphs(std::string_view text) {
    // The parts are views into the text, not copies, and are valid only as long as it is.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        parts.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Empty text still gives one empty part and so one line. "A\n\nB" gives "A", "" and "B", while
    // "A\n" gives only "A".
    if (start < text.size() || parts.empty()) parts.push_back(text.substr(start));
    return parts;
}

TextLine sliceLine(const TextLine& para, std::size_t begin, std::size_t end, CharWidths& widths) {
    // Blanks at the end are cut so that centred and right-aligned lines are placed by their last
    // visible character.
    while (end > begin && para.chars[end - 1] == ' ')
        --end;
    TextLine line;
    line.chars = para.chars.substr(begin, end - begin);
    // Positions are counted anew from the start of the slice: 7 in a slice that begins at 5
    // becomes 2. Those outside it, or in the trimmed blanks, are dropped.
    for (std::size_t u : para.underlined)
        if (u >= begin && u < end) line.underlined.push_back(u - begin);
    line.width = widths.measure(line.chars);
    return line;
}

// Greedy word wrap: a line ends at the last blank that lets it fit; a word
// wider than the whole line is broken between characters.
void wrapParagraph(const TextLine& para, int maxWidth, CharWidths& widths,
                   std::vector<TextLine>& lines) {
    const std::string& s = para.chars;
    std::size_t begin = 0;
    // The loop below would add nothing for an empty paragraph, and the blank line would be lost.
    if (s.empty()) {
        lines.push_back(para);
        return;
    }
    while (begin < s.size()) {
        int x = 0;
        std::size_t i = begin;
        std::size_t lastBlank = std::string::npos;
        // Blanks ahead of the first word are no place to break, as the line would come out empty.
        bool seenWord = false;
        for (; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const int next = widths.advance(x, c);
            if (c == ' ') {
                if (seenWord) lastBlank = i; // blanks may hang over the edge
            } else {
                // The test on i keeps at least one character on each line, so the loop moves on
                // even when maxWidth is zero or negative.
                if (next > maxWidth && i > begin) break;
                seenWord = true;
            }
            x = next;
        }
        if (i >= s.size()) {
            lines.push_back(sliceLine(para, begin, s.size(), widths));
            return;
        }
        // With characters 10 wide and maxWidth 60, "one two three" overflows at the 'o' of "two",
        // goes back to the blank at 3 and yields "one". The next line starts at "two", after the
        // blanks are skipped.
        const std::size_t end = lastBlank != std::string::npos ? lastBlank : i;
        lines.push_back(sliceLine(para, begin, end, widths));
        begin = end;
        while (begin < s.size() && s[begin] == ' ')
            ++begin;
    }
}

std::vector<TextLine> layoutLines(std::string_view text, UINT format, int maxWidth,
                                  CharWidths& widths) {
    const bool prefixes = (format & DT_NOPREFIX) == 0;
    std::vector<TextLine> lines;
    if (format & DT_SINGLELINE) {
        std::string joined;
        // Breaks vanish without leaving a blank, so "A\r\nB" becomes "AB". The return below also
        // means that DT_WORDBREAK has no effect on a single line.
        for (char c : text)
            if (c != '\r' && c != '\n') joined.push_back(c);
        TextLine line = resolvePrefixes(joined, prefixes);
        line.width = widths.measure(line.chars);
        lines.push_back(std::move(line));
        return lines;
    }
    for (std::string_view raw : splitParagraphs(text)) {
        TextLine para = resolvePrefixes(raw, prefixes);
        if (format & DT_WORDBREAK) {
            wrapParagraph(para, maxWidth, widths, lines);
        } else {
            para.width = widths.measure(para.chars);
            lines.push_back(std::move(para));
        }
    }
    return lines;
}

void drawLine(HDC hdc, const TextLine& line, int x, int y, const TEXTMETRIC& tm,
              CharWidths& widths) {
    const std::string& s = line.chars;
    if (widths.expandTabs() && s.find('\t') != std::string::npos) {
        int pen = 0;
        std::size_t start = 0;
        // Runs one step past the end so that the piece after the last tab is drawn too.
        for (std::size_t i = 0; i <= s.size(); ++i) {
            if (i < s.size() && s[i] != '\t') continue;
            if (i > start) TextOut(hdc, x + pen, y, s.data() + start, int(i - start));
            // Measured from the start of the line so that earlier tabs count. With characters 8
            // wide and stops every 64, "ab\tc" draws "ab" at 0, moves the pen from 16 to 64 and
            // draws "c" there.
            pen = widths.measure(std::string_view(s).substr(0, i));
            if (i < s.size()) pen = widths.advance(pen, '\t');
            start = i + 1;
        }
    } else if (!s.empty()) {
        TextOut(hdc, x, y, s.data(), int(s.size()));
    }
    if (line.underlined.empty()) return;
    // One row below the ascent, but kept inside the cell: ascent 13 and height 16 give row 14,
    // while ascent 16 is held to row 15.
    const int underlineY = y + std::min(tm.tmAscent + 1, std::max(0, tm.tmHeight - 1));
    const HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
    const HGDIOBJ old = SelectObject(hdc, brush);
    for (std::size_t u : line.underlined) {
        const int ux = x + widths.measure(std::string_view(s).substr(0, u));
        const int uw = widths.widthOf(static_cast<unsigned char>(s[u]));
        if (uw > 0) PatBlt(hdc, ux, underlineY, uw, 1, PATCOPY);
    }
    // The old brush goes back first, because a brush must not be deleted while it is selected in a
    // DC.
    SelectObject(hdc, old);
    DeleteObject(brush);
}

} // namespace

} // namespace user

// Lays out all lines before drawing, so the calculating and the drawing call break the text alike.
// Null text or a null rectangle gives 0.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    if (!text || !rect) return 0;
    std::size_t length = 0;
    if (count < 0) {
        length = std::strlen(text);
    } else {
        // A count reads at most that many bytes; a NUL inside ends the text earlier.
        const void* nul = std::memchr(text, 0, std::size_t(count));
        length = nul ? std::size_t(static_cast<const char*>(nul) - text) : std::size_t(count);
    }
    const std::string_view view(text, length);

    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    const int lineHeight = std::max(1, tm.tmHeight);
    user::CharWidths widths(hdc, (format & DT_EXPANDTABS) != 0);
    const std::vector<user::TextLine> lines =
        user::layoutLines(view, format, rect->right - rect->left, widths);
    const int total = lineHeight * int(lines.size());

    int y = rect->top;
    // Only a single line is placed vertically; several lines start at the top whatever the flags
    // say.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    // For a centred or bottom line the result is the distance from the top of the rectangle to the
    // bottom of the text. In a rectangle 40 high with lines of 16, centring gives 12 + 16 = 28 and
    // bottom gives 40.
    const int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))
                           ? y - rect->top + lineHeight
                           : total;

    // Nothing is drawn here, and only right and bottom change. The width passed in still matters,
    // as word wrapping has already used it.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const user::TextLine& l : lines)
            widest = std::max(widest, l.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }

    const bool clip = (format & DT_NOCLIP) == 0;
    // Saved so that the narrower clip region ends with this call and the caller's own comes back.
    const int saved = clip ? SaveDC(hdc) : 0;
    if (clip) IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    for (const user::TextLine& line : lines) {
        int x = rect->left;
        // A line wider than the rectangle starts left of it and loses both ends to the clipping:
        // 120 wide in 0 to 100 starts at -10.
        if (format & DT_CENTER)
            x = (rect->left + rect->right - line.width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        user::drawLine(hdc, line, x, y, tm, widths);
        y += lineHeight;
    }
    if (clip) RestoreDC(hdc, saved);
    return result;
}
