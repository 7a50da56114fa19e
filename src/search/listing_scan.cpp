#include "search/listing_scan.h"

#include "platform/dos/dos.h"
#include "search/block_scan.h"
#include "search/line_reader.h"
#include "shared/limits.h"

ListingScan scanListing(const std::string& name, const SearchPattern& pattern, SearchSink* sink) {
    ListingScan scan;
    ListingReader reader = openListing(name);
    if (!reader.open) {
        scan.dosError = reader.openError;
        scan.hostText = dos::lastErrorText();
        return scan;
    }
    scan.opened = true;
    scan.hit = scanOpenListing(reader, pattern, sink);
    scan.stopped = reader.stopped;
    if (reader.readFailed) {
        scan.readFailed = true;
        scan.dosError = reader.readError;
        scan.hostText = dos::lastErrorText();
    }
    closeListing(reader);
    return scan;
}

bool fitsPathLimit(const std::string& path) {
    return path.size() <= pathLimit;
}

PassOver pathTooLong() {
    return PassOver{PassOverCause::PathTooLong, 0, dos::nameTooLongText()};
}

void reportScan(const std::string& entry, const ListingScan& scan, SearchSink& sink) {
    if (scan.stopped) return;
    if (scan.hit) {
        sink.listingFound(entry);
    } else if (!scan.opened) {
        sink.listingPassedOver(entry, {PassOverCause::NotOpened, scan.dosError, scan.hostText});
    } else if (scan.readFailed) {
        sink.listingPassedOver(entry, {PassOverCause::ReadFailed, scan.dosError, scan.hostText});
    }
}
