// The viewer window: shows the current listing at the hits of the search
// string; returns when the viewer has been closed.
#pragma once

void showListing();
