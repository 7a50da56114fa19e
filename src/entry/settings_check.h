// The settings of the platform read once before the program starts: a drive
// map, a number of search threads, a long-name, scale, screen or display
// setting that cannot be read, a start directory that cannot be used, or a
// display that cannot be opened stop the start with one line on standard
// error; a drive that is not ready, or a scale too large for the screen, gets
// a warning and the start goes on.
#pragma once

#include <string>

// True when the program may start; the working directory is then
// `startDirectory` (when one is given) and the display backend is open.
bool checkSettingsAndOpenDisplay(const std::string& startDirectory);

// Writes "qor-suchmaschine: TEXT" as one line to standard error: control
// characters in TEXT (from settings) are shown as \xNN.
void reportLine(const char* text);
