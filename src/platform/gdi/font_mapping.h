// The font mapper: which host face and which size a logical font gets.
#pragma once

#include "platform/gdi/gdi.h"

#include <string>
#include <vector>

namespace gdi {

// Cell heights of the mapper.
constexpr int defaultCellHeight = 13;  // height 0
constexpr int smallestSansCell = 13;   // the smallest size of the old sans raster faces
constexpr int largestCellHeight = 256; // bigger requests are cut to this
constexpr int systemFontCell = 16;

struct FontRequest {
    bool mono = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // Positive: the cell height; negative: the character height (already
    // limited to largestCellHeight); never 0.
    int height = defaultCellHeight;
    int width = 0; // wanted average width, 0 for the face's own
    BYTE charSet = 0;
    std::vector<std::string> families;  // host families to try in order
    const char* generic = "sans-serif"; // last resort
    std::string fallbackFamily;         // for characters the face lacks
    int smallestCell = 1;

    std::string key() const; // requests with the same key get the same realized font
};

FontRequest mapFont(const LOGFONT& lf);

} // namespace gdi
