// The listing cache: watches and stamps, ids, eviction.
#include "platform/dos/dircache.h"

#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/host_error.h"
#include "platform/dos/write_access.h"

#include <fcntl.h>

#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {
namespace {

// Time stamps of most file systems advance in coarse ticks (a few ms); a
// change in the same tick as the one before a read would not move the stamp.
// So a listing checked by its stamp and read within this window after its
// directory's last change is not trusted: it is read again on its next use,
// until a read falls outside the window. File systems with whole-second
// stamps (nanoseconds 0) get a window of two seconds.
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

// The directory above `place` (its rel and host path without the last name).
DirPlace parentOf(const DirPlace& place) {
    DirPlace up;
    up.root = place.root;
    up.drive = place.drive;
    const std::size_t slash = place.rel.rfind('/');
    up.rel = slash == std::string::npos ? std::string() : place.rel.substr(0, slash);
    const std::size_t hostSlash = place.hostDir.rfind('/');
    up.hostDir = hostSlash == std::string::npos || hostSlash == 0
                     ? std::string("/")
                     : place.hostDir.substr(0, hostSlash);
    return up;
}

bool below(const std::string& rel, const std::string& top) {
    if (top.empty()) return !rel.empty();
    return rel.size() > top.size() && rel[top.size()] == '/' &&
           rel.compare(0, top.size(), top) == 0;
}

} // namespace

bool DirCache::Stamp::operator==(const Stamp& o) const {
    return sameDirectory(o) && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

DirCache::Moment::Moment(DirCache& cache) : cache_(cache) {
    cache_.enter();
}

DirCache::Moment::~Moment() {
    cache_.leave();
}

void DirCache::enter() {
    if (moments_++ == 0) takeChanges();
}

void DirCache::leave() {
    --moments_;
}

std::uint32_t DirCache::idOf(const DirPlace& place) {
    std::string key = place.drive + place.rel;
    auto it = ids_.find(key);
    if (it != ids_.end()) return idFor(it->second);
    if (freeSlots_.empty() && slots_.size() >= kSlotMask - 1)
        clear(); // 16 million directories in use: start afresh
    std::uint32_t parent = kNoSlot;
    if (!place.rel.empty()) parent = idOf(parentOf(place)) & kSlotMask;
    const std::uint32_t index = newSlot();
    Slot& slot = slots_[index];
    slot.place = place;
    slot.parent = parent;
    if (parent != kNoSlot) ++slots_[parent].childSlots;
    ids_.emplace(std::move(key), index);
    return idFor(index);
}

std::uint32_t DirCache::newSlot() {
    lastUse_ = static_cast<std::uint8_t>(lastUse_ % 0xFF + 1);
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].use = lastUse_;
    return index;
}

void DirCache::giveBack(std::uint32_t index) {
    while (index != kNoSlot) {
        Slot& slot = slots_[index];
        if (slot.use == 0 || slot.listing || slot.childSlots > 0 || slot.parent == kNoSlot) return;
        const std::uint32_t parent = slot.parent;
        ids_.erase(slot.place.drive + slot.place.rel);
        Slot& above = slots_[parent];
        const std::size_t slash = slot.place.rel.rfind('/');
        const std::string host =
            slash == std::string::npos ? slot.place.rel : slot.place.rel.substr(slash + 1);
        if (auto it = above.children.find(host); it != above.children.end() && it->second == index)
            above.children.erase(it);
        --above.childSlots;
        slot = Slot{};
        freeSlots_.push_back(index);
        index = parent;
    }
}

std::uint32_t DirCache::childOf(std::uint32_t parentId, const std::string& host) {
    if (!slotOf(parentId)) return 0;
    const std::uint32_t parent = parentId & kSlotMask;
    const auto known = slots_[parent].children.find(host);
    if (known != slots_[parent].children.end()) return idFor(known->second);
    DirPlace place = slots_[parent].place;
    if (!place.rel.empty()) place.rel += '/';
    place.rel += host;
    if (place.hostDir.empty() || place.hostDir.back() != '/') place.hostDir += '/';
    place.hostDir += host;
    const std::uint32_t id = idOf(place);
    slots_[parent].children.emplace(host, id & kSlotMask); // idOf may have moved the slots
    return id;
}

DirCache::ListingPtr DirCache::get(const DirPlace& place, std::uint16_t& error) {
    std::uint32_t id = idOf(place);
    return getById(id, error);
}

const DirCache::Slot* DirCache::slotOf(std::uint32_t id) const {
    const std::uint32_t index = id & kSlotMask;
    if (index >= slots_.size() || slots_[index].use == 0 || (id >> kSlotBits) != slots_[index].use)
        return nullptr;
    return &slots_[index];
}

DirCache::ListingPtr DirCache::getById(std::uint32_t id, std::uint16_t& error, Need need) {
    if (!slotOf(id)) {
        error = ERROR_PATH_NOT_FOUND;
        return nullptr;
    }
    if (moments_ == 0) takeChanges();
    const std::uint32_t index = id & kSlotMask;
    return load(slots_[index], index, error, need);
}

int DirCache::directoryFd(std::uint32_t id, const ListingPtr& listing) const {
    const Slot* slot = slotOf(id);
    return slot && slot->listing && slot->listing == listing ? slot->fd.get() : -1;
}

bool DirCache::isCurrent(std::uint32_t id, const ListingPtr& listing) const {
    const Slot* slot = slotOf(id);
    return slot && slot->listing && slot->listing == listing && current(*slot);
}

void DirCache::completeEntry(std::uint32_t id, const Listing& listing, const Entry& entry) {
    if (entry.info.detailed) return;
    // What an entry gone meanwhile reads: its kind, no size, the earliest
    // DOS date.
    EntryInfo info = entry.info;
    info.detailed = true;
    dosTimeDate(0, info.time, info.date);
    const Slot* slot = slotOf(id);
    Completing& c = completing_;
    if (slot && slot->listing.get() == &listing &&
        (c.id != id || c.listing.lock() != slot->listing || !c.write)) {
        c.id = id;
        c.listing = slot->listing;
        c.opened.reset();
        c.write.reset();
        if (!slot->fd.valid()) c.opened = openDirectory(slot->place);
        const int fd = slot->fd.valid() ? slot->fd.get() : c.opened.get();
        if (fd >= 0) c.write.emplace(fd);
    }
    if (slot && slot->listing.get() == &listing && c.write) {
        const int fd = slot->fd.valid() ? slot->fd.get() : c.opened.get();
        {
            ParentInfo parent;
            parent.path = slot->place.hostDir;
            parent.fd = fd;
            parent.device = listing.device;
            parent.root = slot->place.root.get();
            parent.rel = slot->place.rel;
            parent.write = &*c.write;
            EntryInfo read;
            // Still of its kind: its details; else it changed, and its
            // listing is read again on the next call.
            constexpr std::uint8_t kind = ATTR_DIRECTORY | ATTR_SYSTEM;
            if (readEntryInfo(parent, entry.host, mounts_, read) &&
                (read.attributes & kind) == (entry.info.attributes & kind))
                info = read;
        }
    }
    entry.info = info;
}

void DirCache::touchById(std::uint32_t id) {
    const Slot* slot = slotOf(id);
    if (slot && slot->listing) touch(*slot);
}

bool DirCache::current(const Slot& slot) const {
    for (const Slot* s = &slot;; s = &slots_[s->parent]) {
        if (!s->listing || s->watch < 0 || s->stale) return false;
        if (s->parent == kNoSlot) return true;
    }
}

DirCache::ListingPtr DirCache::load(Slot& slot, std::uint32_t index, std::uint16_t& error,
                                    Need need) {
    // Watched for its names alone: the details it holds may have changed
    // unseen. From now on they are watched too and asked for again, or where
    // that cannot be, the directory is read again.
    const bool detailsUnwatched = need == Need::Details && slot.watch >= 0 && !slot.watchesDetails;
    if (slot.listing && current(slot)) {
        if (detailsUnwatched && !watchDetails(slot)) return read(slot, index, error, need);
        touch(slot);
        return slot.listing;
    }
    if (slot.listing && !slot.stale) {
        // Not known by watches: the stamp by the path as the host resolves
        // it. A listing is (re)read only beneath the drive's root, so a link
        // turned outside since shows as a changed directory that can no
        // longer be read.
        struct stat st {};
        ++hostCalls().stats;
        const char* rel = slot.place.rel.empty() ? "." : slot.place.rel.c_str();
        const bool found = ::fstatat(slot.place.root->fd(), rel, &st, 0) == 0;
        if (!found || !S_ISDIR(st.st_mode)) {
            noteHostError(found ? ENOTDIR : errno);
            error = ERROR_PATH_NOT_FOUND;
            return nullptr;
        }
        const Stamp stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
        // A watched directory tells its own changes: the stamp need only show
        // that the path still leads to it.
        const bool unchanged =
            slot.watch >= 0 ? stamp.sameDirectory(slot.stamp) : stamp == slot.stamp && !slot.racy;
        if (unchanged && (!detailsUnwatched || watchDetails(slot))) {
            touch(slot);
            return slot.listing;
        }
    }
    return read(slot, index, error, need);
}

bool DirCache::watchDetails(Slot& slot) {
    const Listing& listing = *slot.listing;
    // There a directory's kind depends on more than its entry.
    if (listing.pseudo) return false;
    HostDescriptor opened;
    if (!slot.fd.valid()) opened = openDirectory(slot.place);
    const int fd = slot.fd.valid() ? slot.fd.get() : opened.get();
    if (fd < 0) return false;
    bool details = false;
    const int watch = watch_.add(fd, DirWatch::Events::Details, details);
    if (watch != slot.watch) { // not the directory that was read: it is read again
        if (watch >= 0) releaseWatch(watch);
        return false;
    }
    struct stat self {};
    ++hostCalls().stats;
    if (!details || ::fstat(fd, &self) != 0) return false;
    // Watched since the names were read, not the details: each one is asked
    // of the host again when a find wants it. The kinds stay.
    constexpr std::uint8_t kinds = ATTR_DIRECTORY | ATTR_HIDDEN | ATTR_SYSTEM;
    for (const Entry& e : listing.entries) {
        if (!e.info.detailed) continue;
        const EntryInfo kept = e.info;
        e.info = EntryInfo{};
        e.info.attributes = kept.attributes & kinds;
        e.info.hostLink = kept.hostLink;
        e.info.detailed = false;
    }
    dosTimeDate(self.st_mtim.tv_sec, listing.self.time, listing.self.date);
    slot.watchesDetails = true;
    return true;
}

DirCache::ListingPtr DirCache::read(Slot& slot, std::uint32_t index, std::uint16_t& error,
                                    Need need) {
    const timespec readAt = now();
    auto listing = std::make_shared<Listing>();
    KeptDirectory kept;
    kept.watch = useWatches_ ? &watch_ : nullptr;
    kept.events = need == Need::Details ? DirWatch::Events::Details : DirWatch::Events::Names;
    error = readListing(slot.place, mounts_, *listing, &kept);
    ++reads_;
    if (error != 0) {
        if (kept.watchId >= 0) releaseWatch(kept.watchId);
        return nullptr;
    }
    if (slot.listing) {
        // The same directory read again has the same watch: that one stays.
        const int oldWatch = slot.watch;
        slot.watch = -1;
        drop(index);
        if (oldWatch >= 0 && oldWatch != kept.watchId) releaseWatch(oldWatch);
    }
    // What lay below it may lie elsewhere now.
    for (std::uint32_t other : lru_)
        if (slots_[other].place.drive == slot.place.drive &&
            below(slots_[other].place.rel, slot.place.rel))
            slots_[other].stale = true;
    slot.listing = std::move(listing);
    slot.fd = std::move(kept.fd);
    slot.watch = kept.watchId;
    slot.watchesDetails = kept.watchId >= 0 && kept.watchesDetails;
    slot.stale = false;
    const struct stat& st = kept.self;
    slot.stamp = Stamp{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
    slot.racy = isRacy(slot.stamp.ctime, readAt) || isRacy(slot.stamp.mtime, readAt);
    cachedEntries_ += slot.listing->entries.size();
    lru_.push_front(index);
    slot.lru = lru_.begin();
    evictIfNeeded();
    return slot.listing;
}

void DirCache::takeChanges() {
    watch_.changes(changes_);
    if (changes_.restarted)
        for (std::uint32_t index : lru_)
            slots_[index].watch = -1;
    if (changes_.everything) {
        markAllStale();
        mounts_.clear();
    }
    for (int watch : changes_.gone) {
        for (std::uint32_t index : lru_) {
            if (slots_[index].watch != watch) continue;
            slots_[index].watch = -1; // the host ended it
            markStale(index);
        }
    }
    for (int watch : changes_.watches)
        for (std::uint32_t index : lru_)
            if (slots_[index].watch == watch) markStale(index);
}

void DirCache::markStale(std::uint32_t index) {
    const Slot& changed = slots_[index];
    for (std::uint32_t other : lru_) {
        Slot& s = slots_[other];
        if (other == index ||
            (s.place.drive == changed.place.drive && below(s.place.rel, changed.place.rel)))
            s.stale = true;
    }
}

void DirCache::markAllStale() {
    for (std::uint32_t index : lru_)
        slots_[index].stale = true;
}

void DirCache::touch(const Slot& slot) {
    if (slot.lru != lru_.begin()) lru_.splice(lru_.begin(), lru_, slot.lru);
}

void DirCache::releaseWatch(int watch) {
    for (std::uint32_t index : lru_)
        if (slots_[index].watch == watch) return; // still in use
    watch_.release(watch);
}

void DirCache::drop(std::uint32_t index) {
    Slot& slot = slots_[index];
    cachedEntries_ -= slot.listing->entries.size();
    lru_.erase(slot.lru);
    slot.listing.reset();
    slot.fd.reset();
    const int watch = slot.watch;
    slot.watch = -1;
    if (watch >= 0) releaseWatch(watch);
}

void DirCache::evictIfNeeded() {
    // Never drops the listings used last (at the front); callers hold their
    // own reference to a listing they work on anyway.
    while ((lru_.size() > kMaxListings || cachedEntries_ > kEntryBudget) &&
           lru_.size() > kAlwaysKept) {
        const std::uint32_t index = lru_.back();
        drop(index);
        giveBack(index);
    }
    // Of the listings larger than the budget only the one used last stays: a
    // walk that meets several huge directories holds one of them, not all.
    bool hugeKept = false;
    for (auto it = lru_.begin(); cachedEntries_ > kEntryBudget && it != lru_.end();) {
        const std::uint32_t index = *it++;
        if (slots_[index].listing->entries.size() <= kEntryBudget) continue;
        if (!hugeKept) {
            hugeKept = true;
            continue;
        }
        drop(index);
        giveBack(index);
    }
}

void DirCache::useWatches(bool on) {
    clear();
    useWatches_ = on;
}

void DirCache::clear() {
    while (!lru_.empty())
        drop(lru_.back());
    completing_ = Completing{};
    slots_.clear();
    freeSlots_.clear();
    ids_.clear();
    roots_ = filledRoots();
    cachedEntries_ = 0;
    mounts_.clear();
    watch_.clear();
    useWatches_ = true;
}

} // namespace dos
