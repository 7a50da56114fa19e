// The walk shares one find buffer; each level keeps a 44-byte copy of it while
// it descends, so that the level above resumes its own search afterwards.
#include "search/tree_walk.h"

#include "platform/dos/dos.h"
#include "search/find_buffer.h"
#include "search/listing_scan.h"
#include "shared/limits.h"

#include <array>

namespace {

constexpr const char* listingMask = "*.LST";
constexpr std::uint8_t findDirectories = dos::ATTR_DIRECTORY;
constexpr std::uint8_t findPlainFiles = 0;
constexpr std::uint8_t notAListing = dos::ATTR_DIRECTORY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;

dos::Regs findFirst(const std::string& pattern, std::uint8_t attributes) {
    return dos::findFirst(pattern.substr(0, pathLimit).c_str(), attributes);
}

class Walk {
  public:
    Walk(const SearchPattern& pattern, std::optional<int> levelLimit, SearchSink& sink)
        : pattern_(pattern), levelLimit_(levelLimit), sink_(sink) {}

    // Visits one directory ("\" or "\DIR\SUB\") and, through itself,
    // everything below it. `level` is 0 for the start. False: stopped.
    bool directory(const std::string& path, int level) {
        const FindBuffer::Copy kept = buffer_.copy();
        const bool goOn = subdirectories(path, level) && listings(path);
        buffer_.restore(kept);
        return goOn;
    }

  private:
    bool subdirectories(const std::string& path, int level) {
        for (dos::Regs r = findFirst(path + "*.*", findDirectories); !r.carry;
             r = dos::findNext()) {
            const std::string name = buffer_.name();
            if (!(buffer_.attribute() & dos::ATTR_DIRECTORY) || name.empty() || name[0] == '.')
                continue;
            const std::string below = path + name + "\\";
            if (levelLimit_ && level + 1 > *levelLimit_) {
                sink_.directoryPassedOver(below, DirectoryPassOver::TooDeep);
                continue;
            }
            if (!directory(below, level + 1)) return false;
        }
        return true;
    }

    bool listings(const std::string& path) {
        dos::Regs r = findFirst(path + listingMask, findPlainFiles);
        while (!r.carry) {
            const std::string name = buffer_.name();
            const bool plainFile = !(buffer_.attribute() & notAListing);
            // The next entry is asked for before the listing is read.
            r = dos::findNext();
            sink_.betweenListings();
            if (sink_.stopRequested()) return false;
            if (!plainFile) continue;
            // One buffer for every entry's path: a listing costs no allocation.
            entry_.assign(path).append(name);
            const ListingScan scan = scanListing(entry_, pattern_);
            if (!scan.opened)
                sink_.listingPassedOver(entry_, scan.openError);
            else if (scan.hit)
                sink_.listingFound(entry_);
        }
        return true;
    }

    const SearchPattern& pattern_;
    std::optional<int> levelLimit_;
    SearchSink& sink_;
    FindBuffer buffer_;
    std::string entry_;
};

} // namespace

std::optional<std::string> treeStartPath() {
    std::array<char, 68> directory{};
    if (dos::getCurrentDirectory(0, directory.data()).carry) return std::nullopt;
    std::string path = "\\" + std::string(directory.data());
    if (path.back() != '\\') path += '\\';
    return path;
}

SearchEnd walkTree(const std::string& startPath, const SearchPattern& pattern,
                   std::optional<int> levelLimit, SearchSink& sink) {
    Walk walk(pattern, levelLimit, sink);
    return walk.directory(startPath, 0) ? SearchEnd::Completed : SearchEnd::Stopped;
}
