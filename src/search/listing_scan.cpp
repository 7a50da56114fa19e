#include "search/listing_scan.h"

#include "search/block_scan.h"
#include "search/line_reader.h"

ListingScan scanListing(const std::string& name, const SearchPattern& pattern) {
    ListingScan scan;
    ListingReader reader = openListing(name);
    if (!reader.open) {
        scan.openError = reader.openError;
        return scan;
    }
    scan.opened = true;
    scan.hit = scanOpenListing(reader, pattern);
    closeListing(reader);
    return scan;
}
