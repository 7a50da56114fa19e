// A search string made ready for the block scan: which byte to look for
// first, and whether it can occur in a line at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct SearchPattern {
    std::string bytes;      // compared as they are (already folded when case is ignored)
    bool foldData = false;  // fold the listing's bytes before comparing
    bool possible = false;  // false when empty, longer than a line or holding a line feed
    std::size_t anchor = 0; // index of the rarest byte; candidates are found by it
    bool endsWithCarriageReturn = false;
};

SearchPattern preparePattern(std::string_view searchString, bool matchCase);
