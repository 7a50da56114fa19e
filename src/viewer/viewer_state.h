// The viewer's state: it exists while the viewer is open and is reset when it ends.
#pragma once

#include "viewer/viewer.h"

#include <string>
#include <vector>

namespace viewer {

constexpr int windowNumber = 3;
// Control ids of the viewer window.
constexpr int textBox = 200;
constexpr int scrollBar = 201;
constexpr int findNextButton = 204;
constexpr int copyButton = 210;
constexpr int closeButton = 220;

// At most this many lines of a listing are loaded.
constexpr int lineTableSize = 5001;

struct ViewerState {
    ListingView view;                   // as given by showListing
    std::vector<std::string> lineTable; // the loaded lines, line 0 first
    int lineCount = 0;                  // N
    int pageRows = 0;                   // R
    int pageSpan = 0;                   // S = R - 1
    int viewPosition = 0;               // P: centre line after a find, first line after a scroll
    std::string pageText;               // the text last handed to the text box
    bool viewerEndFlag = false;
};

ViewerState& viewerState();
void resetViewerState();

// Line i of the table; an index at or beyond the line count is an empty line.
const std::string& tableLine(int i);

} // namespace viewer
