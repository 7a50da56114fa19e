// Finding the next line that holds the search string, and showing the page around it.
#pragma once

namespace viewer {

// Searches from the view position, shows the find page with the hit line
// selected, sets the scroll box and leaves the centre line in the view position.
void findFromPosition();
// Moves on by half a page, then finds from there.
void findNext();

} // namespace viewer
