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

// Walks `startPath` and everything below it, as deep as the tree goes,
// telling the sink every hit, every listing that cannot be opened or read
// and every directory that cannot be searched or named within 240 characters.
// With `threads` above 1 the listings are read and scanned on that many
// worker threads, and on up to `mostThreads` while their reads wait for the
// disk more than they scan; the sink hears the same, in the same order, on
// the caller's thread.
SearchEnd walkTree(const std::string& startPath, const SearchPattern& pattern, SearchSink& sink,
                   int threads = 1, int mostThreads = 0);
