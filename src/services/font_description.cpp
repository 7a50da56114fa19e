// Reads a font description: the face up to the first comma (at most 31
// characters), the height after it, then letter fields each followed by a
// number; a bare number is the weight (below 10 it counts in hundreds).
#include "services/font_description.h"

#include <cctype>
#include <cstddef>

namespace {

// A number as the height is read: blanks skipped, an optional "-", an optional
// "+", then decimal digits. No digits give 0. Very long digit runs are held at
// a bound so that bad input cannot overflow.
long readNumber(const std::string& text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    if (at < text.size() && text[at] == '+') ++at;
    long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        if (value < 1000000) value = value * 10 + (text[at] - '0');
        ++at;
    }
    return negative ? -value : value;
}

std::int16_t word(long v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}
BYTE byte(long v) {
    return static_cast<BYTE>(v & 0xFF);
}

void setField(LOGFONT& lf, char letter, long v) {
    switch (letter) {
    case 'W': lf.lfWidth = word(v); break;
    case 'E': lf.lfEscapement = word(v); break;
    case 'O': lf.lfOrientation = word(v); break;
    case 'I': lf.lfItalic = byte(v); break;
    case 'U': lf.lfUnderline = byte(v); break;
    case 'S': lf.lfStrikeOut = byte(v); break;
    case 'C': lf.lfCharSet = byte(v); break;
    case 'P':
        lf.lfOutPrecision = byte(v);
        lf.lfClipPrecision = byte(v >> 8);
        break;
    case 'Q': lf.lfQuality = byte(v); break;
    case 'F': lf.lfPitchAndFamily = byte(v); break;
    default: break;
    }
}

bool isFieldLetter(char c) {
    switch (c) {
    case 'W':
    case 'E':
    case 'O':
    case 'I':
    case 'U':
    case 'S':
    case 'C':
    case 'P':
    case 'Q':
    case 'F': return true;
    default: return false;
    }
}

} // namespace

LOGFONT readFontDescription(const std::string& fontDescription) {
    // The text ends at its NUL, as the old strings did.
    const std::string text(fontDescription.c_str());
    LOGFONT lf{};
    const std::size_t comma = text.find(',');
    const std::string face = text.substr(0, comma);
    const std::size_t faceLength = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    face.copy(lf.lfFaceName, faceLength);
    lf.lfFaceName[faceLength] = '\0';
    if (comma == std::string::npos) return lf;

    std::size_t at = comma + 1;
    lf.lfHeight = word(readNumber(text, at));
    while (at < text.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
        if (isFieldLetter(c)) {
            ++at;
            setField(lf, c, readNumber(text, at));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            long weight = readNumber(text, at);
            if (weight < 10) weight *= 100;
            lf.lfWeight = word(weight);
        } else {
            ++at;
        }
    }
    return lf;
}
