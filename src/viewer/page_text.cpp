#include "viewer/page_text.h"

#include "shared/limits.h"
#include "viewer/viewer_state.h"

#include <string>

namespace viewer {

bool appendPageLine(int i) {
    std::string& page = viewerState().pageText;
    const std::string& line = tableLine(i);
    if (page.size() + line.size() + 2 > textLimit) return false;
    page += line;
    page += "\r\n";
    return true;
}

} // namespace viewer
