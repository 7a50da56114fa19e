#include "search/listing_scan.h"

#include "search/block_scan.h"
#include "search/line_reader.h"
#include "search/search_pattern.h"

bool scanListing(const std::string& name, const std::string& searchString, bool matchCase) {
    bool hit = false;
    const SearchPattern pattern = preparePattern(searchString, matchCase);
    ListingReader reader = openListing(name);
    hit = scanOpenListing(reader, pattern);
    closeListing(reader);
    return hit;
}
