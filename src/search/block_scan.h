// The block scan of an open listing: whether any line of it holds the search
// string, by the line format of line_reader.h, without cutting the listing
// into lines. Candidates are looked for in several blocks at once; the line
// and piece rules are checked only around a candidate.
#pragma once

#include "search/line_reader.h"
#include "search/search_pattern.h"
#include "search/search_sink.h"

// Blocks read between two of the sink's betweenSteps while a listing is
// scanned (128 KiB): often enough that a stop is heard at once whatever the
// listing's size, seldom enough to cost nothing beside the reading.
constexpr int blocksBetweenSteps = 64;

// Reads the listing from its current position until the first hit or its end.
// With a sink, its betweenSteps and stopRequested are asked every
// blocksBetweenSteps blocks; a stop ends the scan without a hit and sets
// `reader.stopped`.
bool scanOpenListing(ListingReader& reader, const SearchPattern& pattern,
                     SearchSink* sink = nullptr);
