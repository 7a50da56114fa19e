// The drive map as QOR_DRIVES gives it: items LETTER=HOST-DIRECTORY separated
// by commas, e.g. "C=/,D=/mnt/data". Reading it is kept apart from using it,
// so that the program's entry can refuse a map it cannot read before anything
// starts, while the DOS services themselves never fail on one.
#pragma once

#include <string>
#include <vector>

namespace dos {

struct DriveMapItem {
    char letter = 'C';         // upper case
    std::string hostDirectory; // as given, blanks around it trimmed
};

struct DriveMapReading {
    // The items that can be read, in the order given, a letter's first
    // mention only. Empty for an unset or blank map (the default C=/ holds).
    std::vector<DriveMapItem> items;
    // What is wrong with the first item that cannot be read; empty when all can.
    std::string error;
};

// Empty items (a trailing comma, two commas in a row) are no items. An item
// without '=', a letter that is not one of A to Z (either case), an empty host
// directory and a letter given twice cannot be read.
DriveMapReading readDriveMap(const char* text);

// The items whose host directory is not a directory (missing, or a file):
// those drives are not ready, their lists stay empty.
std::vector<DriveMapItem> drivesNotReady(const std::vector<DriveMapItem>& items);

} // namespace dos
