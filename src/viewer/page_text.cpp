#include "viewer/page_text.h"

#include "shared/limits.h"
#include "viewer/viewer_state.h"

#include <algorithm>
#include <string>

namespace viewer {

bool appendPageLine(int i) {
    std::string& page = viewerState().pageText;
    const std::string& line = tableLine(i);
    if (page.size() + line.size() + 2 > textLimit) return false;
    // The page goes to the text box as one NUL-terminated text: a NUL of the
    // line is shown as a blank, so that the lines after it stay on the page.
    // The line table keeps the byte, and the offsets on the page stay the same.
    const std::size_t start = page.size();
    page += line;
    std::replace(page.begin() + std::ptrdiff_t(start), page.end(), '\0', ' ');
    page += "\r\n";
    return true;
}

} // namespace viewer
