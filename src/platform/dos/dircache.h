// Directory listings read once and kept per directory of a drive until the
// directory changes. Each directory gets a small id that a find state can
// carry inside the 21 bytes of the DTA.
#pragma once

#include "platform/dos/beneath.h"
#include "platform/dos/listing.h"

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dos {

// A directory as a drive sees it. What links it may pass, and so what its
// entries are, depends on the drive, so listings are kept per drive.
struct DirPlace {
    std::shared_ptr<const HostRoot> root;
    char drive = 'C';
    std::string rel;     // host names below the root, joined by '/'; "" for the root
    std::string hostDir; // the host path, for messages and mount tests
};

class DirCache {
  public:
    using ListingPtr = std::shared_ptr<const Listing>;

    // The current listing of a directory; nullptr with `error` set (3) when
    // it is missing or cannot be read.
    ListingPtr get(const DirPlace& place, std::uint16_t& error);
    // The same by id; an id of an earlier reset is unknown.
    ListingPtr getById(std::uint32_t id, std::uint16_t& error);
    // The id of a directory (assigned on first use).
    std::uint32_t idOf(const DirPlace& place);

    std::uint64_t readCount() const { return reads_; }
    MountTable& mounts() { return mounts_; }
    void clear();

  private:
    // What tells whether a directory changed since it was read.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        timespec mtime{};
        timespec ctime{};
        bool operator==(const Stamp& o) const;
    };
    struct Slot {
        DirPlace place;
        ListingPtr listing;
        Stamp stamp;
        bool racy = false; // read so soon after a change that the stamp may not show a later one
        std::list<std::uint32_t>::iterator lru;
        bool inLru = false;
    };

    ListingPtr load(Slot& slot, std::uint32_t index, std::uint16_t& error);
    void touch(Slot& slot, std::uint32_t index);
    void evictIfNeeded();

    std::uint32_t generation_ = 1;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::uint32_t> ids_; // drive letter and rel
    std::list<std::uint32_t> lru_;                       // most recently used first
    std::size_t cachedEntries_ = 0;
    std::uint64_t reads_ = 0;
    MountTable mounts_;
};

} // namespace dos
