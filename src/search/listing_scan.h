// The listing scan: does the listing hold the search string in one of its
// lines? The search string comes already folded when case is ignored.
#pragma once

#include "search/search_pattern.h"

#include <cstdint>
#include <string>

struct ListingScan {
    bool opened = false;
    bool hit = false;
    std::uint16_t openError = 0; // the DOS error code when the listing was not opened
};

// Opens the listing (a name relative to the current directory or a path from
// the drive's root, cut at 240 characters), reads it until the first line that
// holds the string and closes it. A failed read ends the listing.
ListingScan scanListing(const std::string& name, const SearchPattern& pattern);
