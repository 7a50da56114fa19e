// The walk shares one find buffer; each level keeps a 44-byte copy of it while
// it descends, so that the level above resumes its own search afterwards.
#include "search/tree_walk.h"

#include "platform/dos/dos.h"
#include "search/find_buffer.h"
#include "search/line_reader.h"
#include "search/listing_scan.h"
#include "search/result_step.h"
#include "search/search_state.h"
#include "services/error_report.h"
#include "services/events.h"
#include "shared/error_numbers.h"
#include "shared/limits.h"

#include <array>

namespace {

// The start directory and 15 levels below it.
constexpr int activeLevels = 16;
constexpr std::uint8_t findDirectories = dos::ATTR_DIRECTORY;
constexpr std::uint8_t findPlainFiles = 0;
constexpr std::uint8_t notAListing = dos::ATTR_DIRECTORY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;

dos::Regs findFirst(const std::string& pattern, std::uint8_t attributes) {
    return dos::findFirst(pattern.substr(0, pathLimit).c_str(), attributes);
}

std::string startPath() {
    std::array<char, 68> directory{};
    if (dos::getCurrentDirectory(0, directory.data()).carry) reportError(errorCurrentDirectory);
    std::string path = "\\" + std::string(directory.data());
    if (path.back() != '\\') path += '\\';
    return path;
}

void walkSubdirectories(FindBuffer& buffer, const std::string& path, const std::string& mask,
                        bool recurse, int depth) {
    for (dos::Regs r = findFirst(path + "*.*", findDirectories); !r.carry; r = dos::findNext()) {
        const std::string name = buffer.name();
        if (!(buffer.attribute() & dos::ATTR_DIRECTORY) || name.empty() || name[0] == '.' ||
            !recurse)
            continue;
        if (depth + 1 >= activeLevels) reportError(errorTextSpace);
        walkDirectory(buffer, path + name + "\\", mask, recurse, depth + 1);
    }
}

void scanListings(FindBuffer& buffer, const std::string& path, const std::string& mask) {
    const SearchState& s = searchState();
    dos::Regs r = findFirst(path + mask, findPlainFiles);
    while (!r.carry) {
        const std::string name = buffer.name();
        const bool plainFile = !(buffer.attribute() & notAListing);
        // The next entry is asked for before the listing is read.
        r = dos::findNext();
        // Keep the windows painted between listings.
        pollEvent();
        pollEvent();
        pollEvent();
        if (!plainFile) continue;
        const std::string entry = path + name;
        if (scanListing(entry, s.searchString, s.matchCase)) addResult(entry);
    }
}

} // namespace

void walkDirectory(FindBuffer& buffer, const std::string& path, const std::string& mask,
                   bool recurse, int depth) {
    const FindBuffer::Copy kept = buffer.copy();
    walkSubdirectories(buffer, path, mask, recurse, depth);
    scanListings(buffer, path, mask);
    buffer.restore(kept);
}

void treeWalk() {
    const std::string path = startPath();
    FindBuffer buffer;
    walkDirectory(buffer, path, "*.LST", true, 0);
}
