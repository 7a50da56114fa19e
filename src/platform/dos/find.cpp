// Find first/next (4Eh/4Fh) and the transfer address (1Ah/2Fh).
//
// The whole search state lives in bytes 0-20 of the 44-byte DTA:
//   0      0x80 | (0x40 when the directory is a drive root) | (0x20 when it
//          is a current directory that vanished) | drive number
//   1-11   the padded pattern
//   12     the attribute mask, with 0x80 when names and kinds are enough
//   13-16  the index of the next candidate (0xFFFFFFFF: nothing left)
//   17-20  the id of the directory's listing
// so a copy of the block taken before a nested search and put back after it
// resumes the outer search exactly.
#include "platform/dos/dos.h"
#include "platform/dos/host_error.h"
#include "platform/dos/paths.h"
#include "platform/dos/pattern.h"
#include "platform/dos/state.h"

#include <cstring>

namespace dos {
namespace {

constexpr unsigned char kStateValid = 0x80;
constexpr unsigned char kStateRoot = 0x40;
constexpr unsigned char kStateVanished = 0x20;
constexpr unsigned char kStateDrive = 0x1F;
constexpr std::uint32_t kExhausted = 0xFFFFFFFF;
constexpr int kNameBytes = DTA_SIZE - DTA_NAME - 1; // 8.3 name and its NUL
constexpr std::uint8_t kFindableOnlyByMask = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
constexpr std::uint8_t kNamesAndKinds = 0x80; // in the stored mask; no attribute has it

struct FindState {
    std::uint8_t drive = 0;
    bool root = false;
    bool vanished = false;
    FcbName pattern{};
    std::uint8_t mask = 0;
    bool namesAndKinds = false;
    std::uint32_t next = kExhausted;
    std::uint32_t id = 0;
};

void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
void put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

unsigned char* dta() {
    DosState& s = state();
    return s.dta ? s.dta : s.defaultDta.data();
}

void storeState(const FindState& f) {
    unsigned char* d = dta();
    d[0] = static_cast<unsigned char>(kStateValid | (f.root ? kStateRoot : 0) |
                                      (f.vanished ? kStateVanished : 0) | (f.drive & kStateDrive));
    std::memcpy(d + 1, f.pattern.data(), f.pattern.size());
    d[12] = static_cast<unsigned char>(f.mask | (f.namesAndKinds ? kNamesAndKinds : 0));
    put32(d + 13, f.next);
    put32(d + 17, f.id);
}

bool loadState(FindState& f) {
    const unsigned char* d = dta();
    if (!(d[0] & kStateValid)) return false;
    f.drive = d[0] & kStateDrive;
    f.root = d[0] & kStateRoot;
    f.vanished = d[0] & kStateVanished;
    std::memcpy(f.pattern.data(), d + 1, f.pattern.size());
    f.mask = d[12] & ~kNamesAndKinds;
    f.namesAndKinds = (d[12] & kNamesAndKinds) != 0;
    f.next = get32(d + 13);
    f.id = get32(d + 17);
    return true;
}

void storeResult(std::string_view name, const EntryInfo& info) {
    unsigned char* d = dta();
    d[DTA_ATTRIBUTE] = info.attributes;
    put16(d + DTA_TIME, info.time);
    put16(d + DTA_DATE, info.date);
    put32(d + DTA_SIZE_FIELD, info.size);
    std::memset(d + DTA_NAME, 0, DTA_SIZE - DTA_NAME);
    std::memcpy(d + DTA_NAME, name.data(), std::min<std::size_t>(name.size(), kNameBytes));
}

// DOS rule: normal and read-only entries always; hidden, system and
// directory entries only when the mask has their bits.
bool passes(std::uint8_t attributes, std::uint8_t mask) {
    return (attributes & kFindableOnlyByMask & ~mask) == 0;
}

Regs failure(std::uint16_t code) {
    return failedCall(code);
}

// A current directory that vanished holds nothing but its dot entries.
const Listing& vanishedListing() {
    static const Listing empty = [] {
        Listing l;
        l.self.attributes = ATTR_DIRECTORY;
        dosTimeDate(0, l.self.time, l.self.date);
        return l;
    }();
    return empty;
}

// A find of names and kinds needs nothing more of its directory's watch.
DirCache::Need needOf(const FindState& f) {
    return f.namesAndKinds ? DirCache::Need::Names : DirCache::Need::Details;
}

// Candidates in order: "." and ".." (not at a root), then the entries.
Regs continueSearch(FindState& f, const Listing& listing, std::uint16_t noneCode) {
    const std::uint32_t dots = f.root ? 0 : 2;
    const std::uint32_t total = dots + std::uint32_t(listing.entries.size());
    for (std::uint32_t k = f.next; k < total; ++k) {
        if (k < dots) {
            std::string_view name = k == 0 ? "." : "..";
            if ((f.mask & ATTR_DIRECTORY) && matches(f.pattern, fcbName(name))) {
                f.next = k + 1;
                storeState(f);
                storeResult(name, listing.self);
                return Regs{};
            }
            continue;
        }
        const Entry& e = listing.entries[k - dots];
        if (passes(e.info.attributes, f.mask) && matches(f.pattern, e.fcb)) {
            f.next = k + 1;
            storeState(f);
            if (!f.namesAndKinds) state().cache.completeEntry(f.id, listing, e);
            storeResult(e.shortName(), e.info);
            return Regs{};
        }
    }
    f.next = kExhausted;
    storeState(f);
    return failure(noneCode);
}

} // namespace

void* getDta() {
    return dta();
}

void setDta(void* address) {
    state().dta = static_cast<unsigned char*>(address);
}

Regs findFirst(const char* path, std::uint16_t attributes, FindDetail detail) {
    clearNotedHostError();
    const DirCache::Moment moment(state().cache);
    ParsedPath parsed;
    if (parsePath(path, parsed) != 0 || parsed.components.empty() || parsed.trailingSeparator)
        return failure(ERROR_PATH_NOT_FOUND);
    std::string name = parsed.components.back();
    parsed.components.pop_back();
    ResolvedPath dir;
    if (resolveDirectory(parsed, dir) != 0 && !dir.vanished) return failure(ERROR_PATH_NOT_FOUND);
    // A search for the volume label alone: the host has none.
    if ((attributes & 0xFF) == ATTR_VOLUME) return failure(ERROR_FILE_NOT_FOUND);

    DosState& s = state();
    FindState f;
    f.drive = driveNumber(s.drives[dir.drive]);
    f.mask = static_cast<std::uint8_t>(attributes) & ~kNamesAndKinds;
    f.namesAndKinds = detail == FindDetail::NamesAndKinds;
    DirCache::ListingPtr held;
    const Listing* listing = &vanishedListing();
    if (dir.vanished) {
        f.vanished = true;
    } else {
        std::uint16_t error = 0;
        held = s.cache.getById(dir.id, error, needOf(f));
        if (!held) return failure(ERROR_PATH_NOT_FOUND);
        listing = held.get();
        f.root = dir.isRoot();
        f.id = dir.id;
    }
    if (hasWildcards(name)) {
        f.pattern = fcbPattern(name);
        f.next = 0;
        return continueSearch(f, *listing, ERROR_FILE_NOT_FOUND);
    }

    // A plain name is looked up by every name form, long names included.
    f.pattern = fcbName(name);
    f.next = kExhausted;
    if (name == "." || name == "..") {
        if (f.root || !(f.mask & ATTR_DIRECTORY)) return failure(ERROR_FILE_NOT_FOUND);
        storeState(f);
        storeResult(name, listing->self);
        return Regs{};
    }
    const Entry* e = listing->find(name);
    if (!e || !passes(e->info.attributes, f.mask)) return failure(ERROR_FILE_NOT_FOUND);
    storeState(f);
    if (!f.namesAndKinds) s.cache.completeEntry(f.id, *listing, *e);
    storeResult(e->shortName(), e->info);
    return Regs{};
}

Regs findNext() {
    clearNotedHostError();
    FindState f;
    if (!loadState(f) || f.next == kExhausted) return failure(ERROR_NO_MORE_FILES);
    if (f.vanished) return continueSearch(f, vanishedListing(), ERROR_NO_MORE_FILES);
    std::uint16_t error = 0;
    auto listing = state().cache.getById(f.id, error, needOf(f));
    if (!listing) return failure(ERROR_NO_MORE_FILES);
    return continueSearch(f, *listing, ERROR_NO_MORE_FILES);
}

} // namespace dos
