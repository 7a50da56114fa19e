// The main window (window number 1) and the ids of its controls.
#pragma once

namespace mainWindow {
constexpr int number = 1;

constexpr int listingList = 101;
constexpr int directoryList = 102;
constexpr int driveList = 103;
constexpr int searchField = 104;
constexpr int resultList = 105;
constexpr int searchButton = 1;
constexpr int immediateSearchBox = 106;
constexpr int matchCaseBox = 111;
constexpr int subdirectoriesBox = 112;
constexpr int statusLine = 200;
constexpr int viewButton = 100;
constexpr int launchButton = 113;
constexpr int quitButton = 2;
constexpr int infoButton = 110;
// Labels, group boxes and the icon.
constexpr int noId = -1;
} // namespace mainWindow

// The horizontal extent rule: a list's horizontal scroll extent is its widest
// entry, measured in pixels with the list font, plus this margin.
constexpr int extentMargin = 10;

// Builds, shows and focuses window 1 in the long-name or the short-name layout.
// Its lists are empty on return.
void buildMainWindow(bool longNameMode);
