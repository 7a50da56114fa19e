// The search core: one search request carried out on the DOS services alone,
// every finding told to a sink (search_sink.h). It knows no window: the
// caller reads the request from wherever it comes from and shows the results.
#pragma once

#include "search/search_sink.h"

#include <string>
#include <vector>

enum class SearchScope {
    Flat, // the listings named by the request, relative to the current directory
    Tree, // every listing of the start directory and of all directories below it
};

struct SearchRequest {
    // As searched: already folded when case is ignored; never empty.
    std::string searchString;
    bool matchCase = true;
    SearchScope scope = SearchScope::Flat;
    // Tree: the start directory from the drive's root, "\" or "\A\B\"
    // (treeStartPath gives the current one). The walk goes as deep as the
    // tree goes.
    std::string startDirectory;
    // Tree: the threads the listings are read and scanned on; 0: as the
    // setting QOR_THREADS says (every processor by default, and more while
    // the reads wait for the disk), 1: the walk's own thread only.
    int threads = 0;
    // Flat: the names to scan, in this order. A name that names no ordinary
    // file (missing, hidden, system, a directory) is skipped silently; one
    // longer than the 240 characters that reach DOS is passed over.
    std::vector<std::string> listings;
};

enum class SearchEnd { Completed, Stopped };

SearchEnd searchListings(const SearchRequest& request, SearchSink& sink);
