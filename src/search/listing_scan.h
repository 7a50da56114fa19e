// The listing scan: does the listing hold the search string in one of its
// lines? The search string comes already folded when case is ignored.
#pragma once

#include "search/search_pattern.h"
#include "search/search_sink.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace dos {
class FileReader;
class PreparedOpen;
} // namespace dos

struct ListingScan {
    bool opened = false;
    bool hit = false;
    bool readFailed = false;    // a read failed: the listing counted as ended there
    bool stopped = false;       // the sink stopped the search while it was read
    std::uint16_t dosError = 0; // of the open or the read that failed
    std::string hostText;       // the host's words for that failure
};

// Opens the listing (a name relative to the current directory or a path from
// the drive's root, cut at 240 characters), reads it until the first line that
// holds the string and closes it. A failed read ends the listing. With a
// sink, a long listing asks it now and then whether to stop (block_scan.h).
ListingScan scanListing(const std::string& name, const SearchPattern& pattern,
                        SearchSink* sink = nullptr);

// The same for a listing whose open was prepared (dos::prepareOpen), opened
// and read by `reader` (on any thread; without a sink, `cancelled` ends the
// reading as at the file's end); the host's words come from the reader.
// `openOnServices`: the reader could not open it there (it became a link
// since its directory was read), and the caller scans it by its path.
ListingScan scanPreparedListing(dos::PreparedOpen& open, dos::FileReader& reader,
                                const SearchPattern& pattern, SearchSink* sink,
                                const std::atomic<bool>* cancelled, bool& openOnServices);

// Whether a name or path reaches DOS whole (240 characters); a longer one is
// passed over, never cut, since a cut name names another file or none.
bool fitsPathLimit(const std::string& path);
// Why such a listing or directory is passed over.
PassOver pathTooLong();

// Tells the sink what the scan of one listing came to: a hit, or a listing
// passed over because it could not be opened or read; a stopped scan tells
// nothing.
void reportScan(const std::string& entry, const ListingScan& scan, SearchSink& sink);
