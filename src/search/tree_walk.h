// The tree search: the current directory and every directory below it, by
// short names, depth first, subdirectories before the directory's listings.
#pragma once

#include "search/find_buffer.h"

#include <string>

// Builds the start path from the current directory and walks it. Every hit
// goes through the result step; the search string and match-case flag are
// those of the search state.
void treeWalk();
// Visits one directory ("\" or "\DIR\SUB\") and, through itself, everything
// below it, with `buffer` as the transfer address. `depth` is 0 for the start.
void walkDirectory(FindBuffer& buffer, const std::string& path, const std::string& mask,
                   bool recurse, int depth);
