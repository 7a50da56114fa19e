// The viewer's scroll steps and the scroll page they show.
#pragma once

#include "services/events.h"

namespace viewer {

// Builds the page of R lines from the view position and gives it to the text
// box; sets the scroll box to the view position unless `setScrollBox` is false.
void scrollPage(bool setScrollBox);
// Runs the scroll step of one event kind; other kinds do nothing.
void scrollStep(EventKind kind);

} // namespace viewer
