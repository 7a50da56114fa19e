// The block scan of an open listing: whether any line of it holds the search
// string, by the line format of line_reader.h, without cutting the listing
// into lines. Candidates are looked for in several blocks at once; the line
// and piece rules are checked only around a candidate.
#pragma once

#include "search/line_reader.h"
#include "search/search_pattern.h"

// Reads the listing from its current position until the first hit or its end.
bool scanOpenListing(ListingReader& reader, const SearchPattern& pattern);
