// The settings of the platform read once before the program starts: a drive
// map, a number of search threads, a scale or display choice that cannot be
// read, or a display that cannot be opened stop the start with one line on
// standard error; a drive that is not ready gets a warning and the start goes on.
#pragma once

// True when the program may start; the display backend is open then.
bool checkSettingsAndOpenDisplay();

// Writes "qor-suchmaschine: TEXT" as one line to standard error: control
// characters in TEXT (from settings) are shown as \xNN.
void reportLine(const char* text);
