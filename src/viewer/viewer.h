// The viewer window: shows a listing at the hits of the search string;
// returns when the viewer has been closed.
#pragma once

#include <functional>
#include <string>

// What the viewer is given when it is shown; it keeps it while it is open.
struct ListingView {
    std::string listing;             // the listing's name, as the result list gave it
    std::string searchString;        // as searched: folded when case is ignored
    std::string programTitle;        // the caption of the viewer's message box
    std::function<bool()> matchCase; // the match-case box, read afresh at every find
};

void showListing(const ListingView& view);
