// The listing cache: validation by the directory's stamp, ids, eviction.
#include "platform/dos/dircache.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/host_error.h"

#include <cerrno>
#include <sys/stat.h>

namespace dos {
namespace {

// Ids carry a generation in the top byte, so that a find state from before a
// reset is not taken for a directory of the new run.
constexpr std::uint32_t kSlotBits = 24;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
// Entries kept in memory over all cached listings before old ones are dropped.
constexpr std::size_t kEntryBudget = 200000;

// Time stamps of most file systems advance in coarse ticks (a few ms); a
// change in the same tick as the one before a read would not move the stamp.
// So a listing read within this window after its directory's last change is
// not trusted: it is read again on its next use, until a read falls outside
// the window. File systems with whole-second stamps (nanoseconds 0) get a
// window of two seconds.
constexpr long kRacyWindowNs = 30'000'000;
constexpr long kCoarseRacyWindowNs = 2'000'000'000;

long long nanos(const timespec& t) {
    return (long long)t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

timespec now() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

bool isRacy(const timespec& changed, const timespec& readAt) {
    long window = changed.tv_nsec == 0 ? kCoarseRacyWindowNs : kRacyWindowNs;
    return nanos(readAt) - nanos(changed) < window;
}

} // namespace

bool DirCache::Stamp::operator==(const Stamp& o) const {
    return device == o.device && inode == o.inode && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
}

std::uint32_t DirCache::idOf(const DirPlace& place) {
    std::string key = place.drive + place.rel;
    auto it = ids_.find(key);
    if (it != ids_.end()) return (generation_ << kSlotBits) | it->second;
    if (slots_.size() >= kSlotMask) clear(); // 16 million directories: start afresh
    auto index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{});
    slots_.back().place = place;
    ids_.emplace(std::move(key), index);
    return (generation_ << kSlotBits) | index;
}

DirCache::ListingPtr DirCache::get(const DirPlace& place, std::uint16_t& error) {
    std::uint32_t id = idOf(place);
    return getById(id, error);
}

DirCache::ListingPtr DirCache::getById(std::uint32_t id, std::uint16_t& error) {
    std::uint32_t index = id & kSlotMask;
    if ((id >> kSlotBits) != (generation_ & 0xFF) || index >= slots_.size()) {
        error = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    return load(slots_[index], index, error);
}

DirCache::ListingPtr DirCache::load(Slot& slot, std::uint32_t index, std::uint16_t& error) {
    // The stamp is taken by the path as the host resolves it; a listing is
    // (re)read only beneath the drive's root, so a link turned outside since
    // shows as a changed directory that can no longer be read.
    const DirPlace& place = slot.place;
    struct stat st {};
    ++hostCalls().stats;
    const char* rel = place.rel.empty() ? "." : place.rel.c_str();
    const bool found = ::fstatat(place.root->fd(), rel, &st, 0) == 0;
    if (!found || !S_ISDIR(st.st_mode)) {
        noteHostError(found ? ENOTDIR : errno);
        error = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    Stamp stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    timespec current = now();
    if (slot.listing && stamp == slot.stamp && !slot.racy) {
        touch(slot, index);
        return slot.listing;
    }

    auto listing = std::make_shared<Listing>();
    error = readListing(place, mounts_, *listing);
    ++reads_;
    if (error != 0) return nullptr;
    if (slot.listing) cachedEntries_ -= slot.listing->entries.size();
    slot.listing = std::move(listing);
    slot.stamp = stamp;
    slot.racy = isRacy(stamp.ctime, current) || isRacy(stamp.mtime, current);
    cachedEntries_ += slot.listing->entries.size();
    touch(slot, index);
    evictIfNeeded();
    return slot.listing;
}

void DirCache::touch(Slot& slot, std::uint32_t index) {
    if (slot.inLru) lru_.erase(slot.lru);
    lru_.push_front(index);
    slot.lru = lru_.begin();
    slot.inLru = true;
}

void DirCache::evictIfNeeded() {
    // Never drops the listing just read (at the front); callers hold their
    // own reference to a listing they work on anyway.
    while (cachedEntries_ > kEntryBudget && lru_.size() > 1) {
        Slot& victim = slots_[lru_.back()];
        lru_.pop_back();
        victim.inLru = false;
        cachedEntries_ -= victim.listing->entries.size();
        victim.listing.reset();
    }
}

void DirCache::clear() {
    slots_.clear();
    ids_.clear();
    lru_.clear();
    cachedEntries_ = 0;
    mounts_.clear();
    generation_ = (generation_ % 0xFF) + 1;
}

} // namespace dos
