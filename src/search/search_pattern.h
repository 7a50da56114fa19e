// A search string made ready for the block scan: which byte to look for
// first, and whether it can occur in a line at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct SearchPattern {
    std::string bytes;      // compared as they are (already folded when case is ignored)
    bool foldData = false;  // compare the listing's bytes folded
    bool possible = false;  // false when empty, longer than a line, holding a line feed
                            // or (case ignored) holding a byte that nothing folds to
    std::size_t anchor = 0; // index of the rarest byte; candidates are found by it
    // The listing bytes that are candidates for the anchor: the anchor byte
    // itself, and with case ignored the bytes that fold to it (one or two).
    unsigned char anchorBytes[2] = {0, 0};
    int anchorByteCount = 0;
    bool endsWithCarriageReturn = false;
};

SearchPattern preparePattern(std::string_view searchString, bool matchCase);
// Whether one line holds the search string as a contiguous run of equal
// bytes, the line folded first when case is ignored. An empty line never
// holds it. The block scan finds the same answer without splitting lines.
bool lineHolds(const SearchPattern& pattern, std::string_view line);
