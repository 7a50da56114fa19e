// Directory listings read once and kept per directory of a drive until the
// directory changes. Each directory gets a small id that a find state can
// carry inside the 21 bytes of the DTA.
//
// A kept listing is known to be current by a watch on its directory (set
// before it was read) and on each directory above it; where one of them has
// no watch, by the directory's stamp. A directory looked up or searched for
// names and kinds is watched for its names alone; one whose entries' details
// are asked for is watched for them too, and read again then if its watch
// told only of names. Pending changes are taken in once per
// DOS call, at its start (see Moment), so that a change made before a call
// shows in it. Only a bounded number of listings is kept: the least recently
// used go first. A directory whose listing went and below which nothing is
// kept gives its slot back, so that the cache stays as small after a walk of
// a million directories as after one of ten; a find state that names a slot
// given back finds nothing more (a tree walk keeps the slots of the
// directories it is in, since they lie above the one it reads).
#pragma once

#include "platform/dos/beneath.h"
#include "platform/dos/dir_watch.h"
#include "platform/dos/listing.h"
#include "platform/dos/write_access.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <optional>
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

// A directory by its cache id with the listing read of it, as a path
// resolution looked in it.
struct PathLink {
    std::uint32_t id = 0;
    std::shared_ptr<const Listing> listing;
};

class DirCache {
  public:
    using ListingPtr = std::shared_ptr<const Listing>;

    // Listings kept at most, and entries over all of them; the listings
    // used last are kept whatever their size (a directory larger than the
    // budget, and the directories that lead to it, are not read again on
    // every call).
    static constexpr std::size_t kMaxListings = 64;
    static constexpr std::size_t kEntryBudget = 50000;
    static constexpr std::size_t kAlwaysKept = 8;

    // One DOS call: the changes pending when the first Moment opens are
    // taken in; nested ones take nothing more. Outside a Moment every lookup
    // takes them in itself.
    class Moment {
      public:
        explicit Moment(DirCache& cache);
        ~Moment();
        Moment(const Moment&) = delete;
        Moment& operator=(const Moment&) = delete;

      private:
        DirCache& cache_;
    };

    // A Moment by hand: enter() takes the pending changes in when no other
    // Moment is open; each enter() is ended by one leave().
    void enter();
    void leave();

    // What must be current in a listing: its names and their kinds (a
    // path's lookup, a find of names and kinds), or the entries' details too.
    enum class Need { Names, Details };

    // The current listing of a directory; nullptr with `error` set (3) when
    // it is missing or cannot be read.
    ListingPtr get(const DirPlace& place, std::uint16_t& error);
    // The same by id; an id of an earlier reset is unknown.
    ListingPtr getById(std::uint32_t id, std::uint16_t& error, Need need = Need::Names);
    // The id of a directory (assigned on first use).
    std::uint32_t idOf(const DirPlace& place);
    // The id of a drive's root; `place` makes its place when it has none yet.
    template <class MakePlace> std::uint32_t rootOf(char drive, MakePlace place) {
        const auto letter = static_cast<std::size_t>(drive - 'A') % roots_.size();
        if (roots_[letter] == kNoSlot) roots_[letter] = idOf(place()) & kSlotMask;
        return idFor(roots_[letter]);
    }
    // The id of the directory of host name `host` in the directory `parentId`.
    std::uint32_t childOf(std::uint32_t parentId, const std::string& host);
    // The directory `listing` was read from, held open while it is kept
    // (for opening its entries by name); -1 when it is no longer kept.
    int directoryFd(std::uint32_t id, const ListingPtr& listing) const;
    // Whether `listing` is what the directory `id` holds now, known without
    // a look at the host (by watches, changes taken in).
    bool isCurrent(std::uint32_t id, const ListingPtr& listing) const;
    // The details of an entry of `listing` (the directory `id`) read
    // without them: its status asked of the host now and kept in the entry.
    // An entry gone meanwhile keeps its kind, no size and the earliest DOS date.
    void completeEntry(std::uint32_t id, const Listing& listing, const Entry& entry);
    // Counts as a use of the directory's listing (for which are kept).
    void touchById(std::uint32_t id);

    std::uint64_t readCount() const { return reads_; }
    std::size_t keptCount() const { return lru_.size(); }
    std::size_t slotCount() const { return slots_.size() - freeSlots_.size(); }
    MountTable& mounts() { return mounts_; }
    // Off: no watches, every listing is checked by its stamp (as where the
    // host cannot watch). On after clear().
    void useWatches(bool on);
    void clear();
    // At the process's end: the watches let go of after it (DirWatch).
    void endWatchesInBackground() { watch_.endInBackground(); }

  private:
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFF;
    // Ids carry the use of their slot in the top byte, so that a find state
    // from before a reset, or of a slot given back and used again, is not
    // taken for another directory.
    static constexpr std::uint32_t kSlotBits = 24;
    static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

    // What tells whether a directory changed since it was read.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        timespec mtime{};
        timespec ctime{};
        bool sameDirectory(const Stamp& o) const { return device == o.device && inode == o.inode; }
        bool operator==(const Stamp& o) const;
    };
    struct Slot {
        DirPlace place;
        std::uint32_t parent = kNoSlot; // the directory above it (none for a drive's root)
        ListingPtr listing;
        Stamp stamp;
        bool racy = false; // read so soon after a change that the stamp may not show a later one
        HostDescriptor fd; // the directory as it was read
        int watch = -1;    // its watch, -1 none
        bool watchesDetails = false; // the watch tells of the entries' details too
        bool stale = false;          // a change was seen since it was read
        std::list<std::uint32_t>::iterator lru;
        std::unordered_map<std::string, std::uint32_t> children; // ids by host name, as asked for
        std::uint32_t childSlots = 0;                            // slots whose parent this one is
        std::uint8_t use = 0;                                    // of this slot (0: given back)
    };

    static std::array<std::uint32_t, 26> filledRoots() {
        std::array<std::uint32_t, 26> r{};
        r.fill(kNoSlot);
        return r;
    }
    // The id of a slot in this generation, and the slot an id names
    // (nullptr for an id of an earlier reset or one never given).
    std::uint32_t idFor(std::uint32_t index) const {
        return (std::uint32_t(slots_[index].use) << kSlotBits) | index;
    }
    // A slot for a new directory: one given back, or a new one.
    std::uint32_t newSlot();
    // Gives back the slot and then those above it, while each holds no
    // listing, has nothing below it and is no drive's root.
    void giveBack(std::uint32_t index);
    const Slot* slotOf(std::uint32_t id) const;
    ListingPtr load(Slot& slot, std::uint32_t index, std::uint16_t& error, Need need);
    // A listing watched for its names alone, current, is watched for its
    // details from now on, and what it holds of them is asked for again.
    // False where that cannot be: it must be read again.
    bool watchDetails(Slot& slot);
    ListingPtr read(Slot& slot, std::uint32_t index, std::uint16_t& error, Need need);
    // Watched, unchanged, and so is every directory above it.
    bool current(const Slot& slot) const;
    void takeChanges();
    // A change in a directory: it, and what lies below it (whose paths it
    // may have changed), are read again on their next use.
    void markStale(std::uint32_t index);
    void markAllStale();
    void drop(std::uint32_t index);
    void releaseWatch(int watch);
    void touch(const Slot& slot);
    void evictIfNeeded();

    // The directory whose entries were completed last, held for the next
    // ones (a list of a directory's files asks for each in turn).
    struct Completing {
        std::uint32_t id = 0;
        std::weak_ptr<const Listing> listing;
        HostDescriptor opened; // when the cache holds the directory open no longer
        std::optional<WriteAccess> write;
    };
    Completing completing_;
    std::uint8_t lastUse_ = 0; // runs on over resets, so ids of a run before are unknown
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, std::uint32_t> ids_; // drive letter and rel
    std::array<std::uint32_t, 26> roots_ = filledRoots();
    std::list<std::uint32_t> lru_; // kept listings, most recently used first
    std::size_t cachedEntries_ = 0;
    std::uint64_t reads_ = 0;
    MountTable mounts_;
    DirWatch watch_;
    DirWatch::Changes changes_;
    bool useWatches_ = true;
    int moments_ = 0;
};

} // namespace dos
