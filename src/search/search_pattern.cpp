// Choosing the anchor byte: the byte of the search string that is least
// common in listing text, so that the block scan stops at few candidates.
#include "search/search_pattern.h"

#include "search/case_fold.h"
#include "search/line_reader.h"

#include <array>

namespace {

// Bytes of program text from common to less common; everything else is rare.
constexpr std::string_view commonBytes =
    " ETAONIRSLHDCUMPFGBYWVKXJQZ\t\r\n.,;:()=\"'$0123456789-_+*/<>";

constexpr std::array<unsigned char, 256> makeRanks() {
    std::array<unsigned char, 256> ranks{};
    for (std::size_t i = 0; i < commonBytes.size(); ++i) {
        const auto rank = static_cast<unsigned char>(commonBytes.size() - i);
        const auto c = static_cast<unsigned char>(commonBytes[i]);
        ranks[c] = rank;
        if (c >= 'A' && c <= 'Z') ranks[c + 0x20] = rank;
    }
    return ranks;
}

constexpr std::array<unsigned char, 256> byteRanks = makeRanks();

} // namespace

SearchPattern preparePattern(std::string_view searchString, bool matchCase) {
    SearchPattern p;
    p.bytes.assign(searchString);
    p.foldData = !matchCase;
    p.possible = !p.bytes.empty() && p.bytes.size() <= std::size_t(maxLineBytes) &&
                 p.bytes.find('\n') == std::string::npos;
    if (!p.possible) return p;
    for (std::size_t i = 1; i < p.bytes.size(); ++i) {
        if (byteRanks[static_cast<unsigned char>(p.bytes[i])] <
            byteRanks[static_cast<unsigned char>(p.bytes[p.anchor])])
            p.anchor = i;
    }
    p.endsWithCarriageReturn = p.bytes.back() == '\r';
    const auto anchorByte = static_cast<unsigned char>(p.bytes[p.anchor]);
    if (!p.foldData) {
        p.anchorBytes[0] = anchorByte;
        p.anchorByteCount = 1;
        return p;
    }
    // Case ignored: a byte of the search string that no listing byte folds
    // to can never be matched.
    for (char c : p.bytes) {
        unsigned char unused[2];
        if (bytesFoldingTo(static_cast<unsigned char>(c), unused) == 0) p.possible = false;
    }
    p.anchorByteCount = bytesFoldingTo(anchorByte, p.anchorBytes);
    return p;
}

bool lineHolds(const SearchPattern& pattern, std::string_view line) {
    if (!pattern.possible || line.empty()) return false;
    if (!pattern.foldData) return line.find(pattern.bytes) != std::string_view::npos;
    return caseFold(line).find(pattern.bytes) != std::string::npos;
}
