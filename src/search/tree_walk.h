// The tree search: the start directory and every directory below it, by
// short names, depth first, subdirectories before the directory's listings.
#pragma once

#include "search/search.h"
#include "search/search_pattern.h"

#include <optional>
#include <string>

// The current directory as a path from the drive's root ending in a
// backslash ("\" or "\PROJEKT\LISTINGS\"); none when it cannot be read.
std::optional<std::string> treeStartPath();

// Walks `startPath` and everything below it, down to `levelLimit` levels
// below it (none: no limit), telling the sink every hit, every listing that
// cannot be opened and every directory too deep to enter.
SearchEnd walkTree(const std::string& startPath, const SearchPattern& pattern,
                   std::optional<int> levelLimit, SearchSink& sink);
