// The listing scan: does the listing hold the search string in one of its
// lines? The search string comes already folded when case is ignored.
#pragma once

#include <string>

// Opens the listing (a name relative to the current directory or a path from
// the drive's root, cut at 240 characters), reads it until the first line that
// holds the string and closes it. A listing that cannot be opened ends the
// program with run-time error -2; a failed read ends the listing.
bool scanListing(const std::string& name, const std::string& searchString, bool matchCase);
