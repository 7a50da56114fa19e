// The shell's shared state: the globals that the shell, the search and the
// viewer read for the whole run. One instance, owned here.
#pragma once

#include "platform/windef.h"

#include <string>

struct ShellState {
    std::string programTitle;    // title of the main window, caption of every box
    std::string interpreterPath; // empty when none is configured or it does not exist
    bool longNameMode = false;   // fixed once at start-up
    bool quitFlag = false;       // ends the main loop after the current turn
    HFONT listFont = 0;          // measures the widths of list texts
    std::string currentListing;  // the listing shown by the viewer or launched
    std::string itemTextBuffer;  // the text of the list item read last
};

ShellState& shellState();
// Back to the state before start-up (empty texts, zero values); for tests.
void resetShellState();
