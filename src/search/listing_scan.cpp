/*
 * Scans one listing for the pattern and boils the outcome down to a ListingScan, which reportScan
 * later turns into at most one message to the sink. Listings come in by name through the DOS
 * services or as a prepared open through a file reader; both ways share scanOpened and differ in
 * how they open, close and word a failure. The result owns its error text, so it can still be told
 * after the listing is closed.
 */
#include "search/listing_scan.h"

#include "platform/dos/dos.h"
#include "search/block_scan.h"
#include "search/line_reader.h"
#include "shared/limits.h"

namespace {

// The scan of a listing open in `reader`, into `scan`; `errorText` gives the
// host's words for a read that failed, asked before the listing is closed.
template <class ErrorText>
void scanOpened(ListingReader& reader, const SearchPattern& pattern, SearchSink* sink,
                ListingScan& scan, ErrorText errorText) {
    scan.opened = true;
    scan.hit = scanOpenListing(reader, pattern, sink);
    scan.stopped = reader.stopped;
    if (reader.readFailed) {
        scan.readFailed = true;
        scan.dosError = reader.readError;
        scan.hostText = errorText();
    }
}

} // namespace

ListingScan scanListing(const std::string& name, const SearchPattern& pattern, SearchSink* sink) {
    ListingScan scan;
    ListingReader reader = openListing(name);
    if (!reader.open) {
        scan.dosError = reader.openError;
        scan.hostText = dos::lastErrorText();
        return scan;
    }
    scanOpened(reader, pattern, sink, scan, [] { return dos::lastErrorText(); });
    closeListing(reader);
    return scan;
}

ListingScan scanPreparedListing(dos::PreparedOpen& open, dos::FileReader& reader,
                                const SearchPattern& pattern, SearchSink* sink,
                                const std::atomic<bool>* cancelled, bool& openOnServices) {
    ListingScan scan;
    const dos::Regs opened = reader.open(open);
    // Set on both outcomes, so a value left in the caller's variable never counts.
    openOnServices = false;
    if (opened.carry) {
        openOnServices = reader.mustOpenOnServices();
        scan.dosError = opened.ax;
        scan.hostText = reader.errorText();
        return scan;
    }
    // The handle stays 0 because reads go through fileReader. For that reason the end is
    // reader.close() and not closeListing, which would close handle 0.
    ListingReader listing;
    listing.open = true;
    listing.fileReader = &reader;
    listing.cancelled = cancelled;
    scanOpened(listing, pattern, sink, scan, [&reader] { return reader.errorText(); });
    reader.close();
    return scan;
}

bool fitsPathLimit(const std::string& path) {
    return path.size() <= pathLimit;
}

PassOver pathTooLong() {
    // The code is 0 because no DOS call was made.
    return PassOver{PassOverCause::PathTooLong, 0, dos::nameTooLongText()};
}

// The order of the tests matters: a hit wins over a read failure in the same scan, and an unopened
// listing is told apart before readFailed is looked at.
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
