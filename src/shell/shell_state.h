// The shell's shared state: the program's globals, which live for the whole
// run; the search and the viewer are handed what they need of them. One
// instance, owned here.
#pragma once

#include "platform/windef.h"

#include <cstdint>
#include <string>

struct ShellState {
    std::string programTitle;    // title of the main window, caption of every box
    std::string interpreterPath; // empty when none is configured or it does not exist
    bool longNameMode = false;   // fixed once at start-up
    bool quitFlag = false;       // ends the main loop after the current turn
    HFONT listFont = 0;          // measures the widths of list texts
    std::string currentListing;  // the listing shown by the viewer or launched
    std::string itemTextBuffer;  // the text of the list item read last
    // The search's globals, set by every search (the counts from its sink).
    std::string searchString;     // as searched: folded when case is ignored
    int foundCount = 0;           // listings put into the result list by the last search
    std::int16_t widestEntry = 0; // widest of those entries in pixels, list font
};

ShellState& shellState();
// Back to the state before start-up (empty texts, zero values); for tests.
void resetShellState();
