// The search's shared state: one instance for the whole run, owned here.
#pragma once

#include "platform/kernel/dos3_call.h"
#include "platform/windef.h"

#include <cstdint>
#include <string>

struct SearchState {
    std::string searchString;     // as searched: folded when case is ignored
    bool matchCase = true;        // the match-case box as the search started
    int foundCount = 0;           // listings put into the result list by this search
    std::int16_t widestEntry = 0; // widest of those entries in pixels, list font
    HWND resultList = 0;          // the list that the result step fills
    // Long names: the record of every long-name call, and the length of their
    // path buffers (the volume's maximum path length less one).
    DosCallRecord dosCall;
    std::uint16_t pathBufferLength = 0;
};

SearchState& searchState();
// Back to the state before the first search; for tests.
void resetSearchState();
