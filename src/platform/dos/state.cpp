// The DOS state: its owner, the drive map and the reset.
#include "platform/dos/state.h"

#include "platform/dos/dos.h"
#include "platform/dos/drive_map.h"
#include "platform/dos/long_name_setting.h"
#include "platform/dos/paths.h"
#include "platform/dos/regular_open.h"
#include "platform/dos/testing.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace dos {
namespace {

// The current directory's short form must fit the 64-byte buffer of 47h.
constexpr std::size_t kMaxCurrentDirectory = 63;

// Falls back to "/" when getcwd fails, as when the directory was removed. The buffer is cut at its
// first NUL, since getcwd fills only its front.
std::string processDirectory() {
    std::string buffer(PATH_MAX, '\0');
    if (!::getcwd(buffer.data(), buffer.size())) return "/";
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

// Absolute, without empty or "." components and without a trailing '/'.
std::string normalizedHostPath(std::string_view path) {
    // An empty or relative path starts at the working directory. "/home//u/./x/" becomes
    // "/home/u/x"; ".." stays in place, to be resolved with the links by realPathOf.
    std::string base = path.empty() || path.front() != '/' ? processDirectory() : std::string();
    std::string joined = base + "/" + std::string(path);
    std::string out;
    std::size_t i = 0;
    while (i < joined.size()) {
        while (i < joined.size() && joined[i] == '/')
            ++i;
        std::size_t start = i;
        while (i < joined.size() && joined[i] != '/')
            ++i;
        std::string_view part(joined.data() + start, i - start);
        if (part.empty() || part == ".") continue;
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

// A path that cannot be resolved comes back unchanged, so a drive whose directory does not exist
// still gets a realRoot to compare with.
std::string realPathOf(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// The drive map of QOR_DRIVES; items that cannot be read are left out here
// (the program's entry refuses such a map before the services start).
std::vector<Drive> parseDriveMap(const char* text) {
    std::vector<Drive> drives;
    for (const DriveMapItem& item : readDriveMap(text).items) {
        Drive d;
        d.letter = item.letter;
        d.root = normalizedHostPath(item.hostDirectory);
        drives.push_back(std::move(d));
    }
    if (drives.empty()) {
        Drive d;
        d.letter = 'C';
        d.root = "/";
        drives.push_back(std::move(d));
    }
    // currentDrive and HostPlace::drive are indexes into this vector, so its order is settled
    // before any are handed out; index 0 is the lowest letter.
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    for (auto& d : drives)
        d.realRoot = realPathOf(d.root);
    return drives;
}

// Host names of `path` below `root`, or nothing when it lies outside.
std::optional<std::vector<std::string>> below(const std::string& root, const std::string& path) {
    // The '/' after the root is compared too: root "/data" holds "/data/x" but not "/database".
    // The root "/" already ends in one and is let through without a comparison.
    if (root != "/" && path != root && path.compare(0, root.size() + 1, root + "/") != 0)
        return std::nullopt;
    return splitHostPath(std::string_view(path).substr(root == "/" ? 0 : root.size()));
}

} // namespace

DosState::~DosState() {
    cache.endWatchesInBackground();
}

DosState& state() {
    static DosState s;
    static bool loaded = false;
    if (!loaded) {
        loaded = true; // before loading: loading resolves paths through state()
        loadDrives(s);
    }
    return s;
}

int driveIndex(char letter) {
    const auto& drives = state().drives;
    for (std::size_t i = 0; i < drives.size(); ++i)
        if (drives[i].letter == letter) return int(i);
    return -1;
}

std::optional<HostPlace> placeHostPath(const std::string& hostPath) {
    const DosState& s = state();
    std::optional<HostPlace> best;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < s.drives.size(); ++i) {
        const Drive& d = s.drives[i];
        auto names = below(d.realRoot, hostPath);
        // The longest root wins: for "/home/u/x", a drive at "/home/u" (7 characters) beats one at
        // "/" (1). Only a strictly longer one replaces the best, so of two drives with the same
        // root the lower letter is kept.
        if (names && (!best || d.realRoot.size() > bestLength)) {
            best = HostPlace{int(i), std::move(*names)};
            bestLength = d.realRoot.size();
        }
    }
    return best;
}

// `s` must be the object of state(): placeHostPath reads the drives from there, so they have to be
// filled before the working directory is placed. When no drive holds it, drive 0 stays current, at
// its root.
void loadDrives(DosState& s) {
    s.longNames = readLongNameSetting(std::getenv("QOR_LFN"), nullptr).value_or(true);
    s.drives = parseDriveMap(std::getenv("QOR_DRIVES"));
    for (auto& d : s.drives)
        d.host = std::make_shared<const HostRoot>(d.root);
    s.currentDrive = 0;

    // The deepest drive root that holds the working directory is current;
    // its directory is the rest, shortened from the end while its short form
    // would not fit the 64 bytes DOS keeps for it.
    auto place = placeHostPath(realPathOf(processDirectory()));
    if (!place) return;
    s.currentDrive = place->drive;
    Drive& d = s.drives[place->drive];
    d.current = place->hostNames;
    // Each pass resolves a path that names only the drive, and drops the last component when that
    // fails or gives more than 63 characters, which with the closing NUL would not fit 64 bytes.
    // When every name is dropped, the drive is at its root with an empty short form.
    while (!d.current.empty()) {
        ParsedPath here;
        here.drive = place->drive;
        ResolvedPath resolved;
        if (resolvePath(here, resolved) == 0) {
            d.currentShort = resolved.shortForm();
            if (d.currentShort.size() <= kMaxCurrentDirectory) break;
        }
        d.currentShort.clear();
        d.current.pop_back();
    }
}

// Files are closed before spareReaders is emptied, since that list keeps the readers of closed
// files. loadDrives comes last: it resolves paths through this same state and must find the cache
// and the fault hooks already reset.
void resetDos() {
    DosState& s = state();
    closeAllFiles();
    s.cache.clear();
    s.lastDirectory = LastDirectory{};
    s.dta = nullptr;
    s.defaultDta.fill(0);
    s.handleCount = kDefaultHandleCount;
    s.files.clear();
    s.spareReaders.clear();
    s.bytesRead = 0;
    s.calls = HostCalls{};
    s.failReadsAfter = -1;
    s.failOpenSuffix.reset();
    s.failOpenError = 0;
    s.notedHostError = 0;
    s.lastHostError = 0;
    s.resolveByWalk = false;
    s.refuseRing = false;
    s.regularOnly.reset();
    s.refuseRegularOnly = false;
    loadDrives(s);
}

std::uint64_t directoryReadCount() {
    return state().cache.readCount();
}
std::size_t knownDirectoryCount() {
    return state().cache.slotCount();
}
std::size_t keptListingCount() {
    return state().cache.keptCount();
}
void watchDirectories(bool on) {
    state().cache.useWatches(on);
}
HostCalls& hostCalls() {
    return state().calls;
}
void resetHostCalls() {
    state().calls = HostCalls{};
}
std::uint64_t bytesReadCount() {
    return state().bytesRead;
}
void failReadsAfter(long long bytes) {
    state().failReadsAfter = bytes;
}
void failOpen(const char* hostPathSuffix) {
    failOpen(hostPathSuffix, EACCES);
}
void failOpen(const char* hostPathSuffix, int hostError) {
    DosState& s = state();
    if (hostPathSuffix)
        s.failOpenSuffix = hostPathSuffix;
    else
        s.failOpenSuffix.reset();
    s.failOpenError = hostError;
}

void resolveBeneathByWalk(bool on) {
    state().resolveByWalk = on;
}

void refuseHostRing(bool refused) {
    state().refuseRing = refused;
}

// The test refusal is checked before the probe, so it costs no host open and leaves the kept
// answer alone; lifting it brings that answer back. resetDos() empties the answer, and the next
// call that is not refused probes again.
bool regularOnlyOpens() {
    DosState& s = state();
    if (s.refuseRegularOnly) return false;
    if (!s.regularOnly) s.regularOnly = probeRegularOnlyOpens();
    return *s.regularOnly;
}

void refuseRegularOnlyOpens(bool refused) {
    state().refuseRegularOnly = refused;
}

} // namespace dos
