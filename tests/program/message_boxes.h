// Message boxes as a script step finds and reads them.
#pragma once

#include "script/script.h"

#include <string>

namespace testrun {

// What a message box showed when a script step found it.
struct BoxSeen {
    bool found = false;
    std::string caption;
    std::string text;
    int buttons = 0;
    bool redPixels = false;       // the stop sign
    int drawnOutsideControls = 0; // pixels off the background outside every child: an icon
};

// The visible message box with this caption (not one of the program's own
// windows, which may carry the same title), or 0.
HWND findBox(const std::string& caption);
// The box with this caption, read: its text, its buttons and what it shows.
BoxSeen readBox(const std::string& caption);
// A step that reads the box with this caption into *seen and presses Enter on it.
void answerBox(const std::string& caption, BoxSeen* seen);

} // namespace testrun
