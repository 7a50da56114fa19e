#include "viewer/page_size.h"

#include <cmath>
#include <cstdint>

namespace viewer {
namespace {

// Rounds to the nearest integer, halves to the even neighbour.
int roundHalfEven(double v) {
    double r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return static_cast<int>(r);
}

} // namespace

int pageRowsFor(int screenHeight, int lineHeight) {
    // A line height of 0 cannot come from a real font; one pixel keeps the page finite.
    if (lineHeight <= 0) lineHeight = 1;
    std::int32_t room = static_cast<std::int32_t>(screenHeight) - 94;
    const int rows = roundHalfEven(static_cast<double>(room) / lineHeight);
    // A screen too low for one line still gets a page of one line: a page of
    // none would make the page span negative and the scroll steps run backwards.
    return rows < 1 ? 1 : rows;
}

int halfPageOf(int pageSpan) {
    return roundHalfEven(pageSpan * 0.5);
}

} // namespace viewer
