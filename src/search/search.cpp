// The search core's entry: the flat search here, the tree search in the walk.
#include "search/search.h"

#include "platform/dos/dos.h"
#include "search/file_exists.h"
#include "search/listing_scan.h"
#include "search/search_pattern.h"
#include "search/tree_walk.h"

#include <cstdlib>

namespace {

SearchEnd flatSearch(const SearchRequest& request, const SearchPattern& pattern, SearchSink& sink) {
    for (const std::string& entry : request.listings) {
        sink.betweenListings();
        if (sink.stopRequested()) return SearchEnd::Stopped;
        // A long name would be cut before the existence test and name
        // nothing; it is told, as in the tree search.
        if (!fitsPathLimit(entry)) {
            sink.listingPassedOver(entry, pathTooLong());
            continue;
        }
        if (!fileExists(entry)) continue;
        const ListingScan scan = scanListing(entry, pattern, &sink);
        reportScan(entry, scan, sink);
        if (scan.stopped) return SearchEnd::Stopped;
    }
    return SearchEnd::Completed;
}

} // namespace

SearchEnd searchListings(const SearchRequest& request, SearchSink& sink) {
    // The search string is made ready once for the whole search.
    const SearchPattern pattern = preparePattern(request.searchString, request.matchCase);
    if (request.scope == SearchScope::Tree) {
        dos::ThreadSetting threads;
        if (request.threads > 0)
            threads.threads = threads.mostThreads = request.threads;
        else
            threads = dos::readThreadSetting(std::getenv("QOR_THREADS"));
        return walkTree(request.startDirectory, pattern, sink, threads.threads,
                        threads.mostThreads);
    }
    return flatSearch(request, pattern, sink);
}
