/*
 * Keeps the viewer's one state object, handed out by reference and reset by assignment.
 */
#include "viewer/viewer_state.h"

namespace viewer {
namespace {
ViewerState state;
const std::string emptyLine;
} // namespace

ViewerState& viewerState() {
    return state;
}

void resetViewerState() {
    state = ViewerState{};
}

const std::string& tableLine(int i) {
    // Both limits are checked, so a line count ahead of the table cannot index past its end.
    if (i < 0 || i >= state.lineCount || i >= static_cast<int>(state.lineTable.size()))
        return emptyLine;
    return state.lineTable[static_cast<std::size_t>(i)];
}

} // namespace viewer
