// DOS wildcard patterns.
#include "platform/dos/pattern.h"

#include "platform/text/codepage.h"

namespace dos {
namespace {

// Fills one part of the padded form from a piece of the pattern.
void fillPart(std::string_view piece, char* part, std::size_t size) {
    // Characters beyond `size` are dropped, and places not reached keep the blanks the caller put
    // there.
    for (std::size_t i = 0, j = 0; i < piece.size() && j < size; ++i) {
        if (piece[i] == '*') {
            while (j < size)
                part[j++] = '?';
            return;
        }
        part[j++] = char(text::oemUpper(static_cast<unsigned char>(piece[i])));
    }
}

} // namespace

bool hasWildcards(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

FcbName fcbPattern(std::string_view pattern) {
    FcbName out;
    out.fill(' ');
    auto dot = pattern.find('.');
    fillPart(pattern.substr(0, dot), out.data(), 8);
    if (dot != std::string_view::npos) fillPart(pattern.substr(dot + 1), out.data() + 8, 3);
    return out;
}

bool matches(const FcbName& pattern, const FcbName& name) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

} // namespace dos
