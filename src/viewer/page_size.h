// The viewer's page arithmetic: rounding with halves to the even neighbour.
#pragma once

namespace viewer {

// R: (screen height - 94) / line height, halves to the even neighbour; at least 1.
int pageRowsFor(int screenHeight, int lineHeight);
// The half page: S x 0.5, halves to the even neighbour.
int halfPageOf(int pageSpan);

} // namespace viewer
