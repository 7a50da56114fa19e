// The one place that holds the state of the DOS services: the drive map and
// the current directory of each drive, the transfer address, open files, the
// listing cache and the test hooks. resetDos() builds it afresh.
#pragma once

#include "platform/dos/beneath.h"
#include "platform/dos/dircache.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/host_descriptor.h"
#include "platform/dos/read_ahead.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dos {

struct Drive {
    char letter = 'C';
    std::string root;     // host directory as given (no trailing '/', "/" for the root)
    std::string realRoot; // the same with links resolved, to place host paths
    std::shared_ptr<const HostRoot> host; // the root held open; paths resolve beneath it
    // The drive's current directory, as host names below the root, and its
    // short form as last seen (what DOS keeps when the directory vanishes).
    std::vector<std::string> current;
    std::string currentShort;
};

// The directory a file was last opened in (see last_directory.h).
struct LastDirectory {
    int drive = -1;              // none remembered
    bool letter = false;         // the path began with its drive letter
    std::string prefix;          // the path up to and with its last separator
    std::vector<PathLink> links; // each directory on the way; the last one holds the file
};

struct OpenFile {
    HostDescriptor fd;
    std::uint64_t position = 0; // bytes delivered to the program
    ReadAhead ahead;
};

// The first handle DOS gives to a program's own files (0 to 4 are standard).
constexpr int kFirstFileHandle = 5;
constexpr int kDefaultHandleCount = 20;
constexpr int kMaxHandleCount = 255;

// A directory held open for files opened on other threads (prepareOpen); the
// descriptor is closed when the last of them lets it go.
struct SharedDirectory {
    explicit SharedDirectory(int descriptor) : fd(descriptor) {}
    HostDescriptor fd;
};
// The one shared last: for the listing of this id, read into `listing`,
// whose cache descriptor was `fd`.
struct SharedDirectoryKey {
    std::uint32_t id = 0;
    DirCache::ListingPtr listing;
    int fd = -1;
    std::shared_ptr<const SharedDirectory> directory;
};

struct DosState {
    DosState() = default;
    DosState(const DosState&) = delete;
    DosState& operator=(const DosState&) = delete;
    // Only the process's end destroys the state (state()).
    ~DosState();

    std::vector<Drive> drives; // in letter order
    int currentDrive = 0;      // index into drives
    bool longNames = true;

    std::array<unsigned char, 128> defaultDta{};
    unsigned char* dta = nullptr; // nullptr: the default one

    int handleCount = kDefaultHandleCount;
    std::vector<std::optional<OpenFile>> files; // index = handle
    std::vector<ReadAhead> spareReaders;        // of closed files, buffers kept
    SharedDirectoryKey sharedDirectory;

    DirCache cache;
    LastDirectory lastDirectory;
    std::uint64_t bytesRead = 0;
    HostCalls calls;
    long long failReadsAfter = -1;
    std::optional<std::string> failOpenSuffix;
    int failOpenError = 0; // the host error the failOpen hook gives
    // The host's reason (errno) noted while a call fails, and that of the last
    // find, open or read that failed (host_error.h).
    int notedHostError = 0;
    int lastHostError = 0;
    // Host paths resolve by the per-component walk, not by the kernel.
    bool resolveByWalk = false;
    // Batches of opens make no ring, as where the host refuses io_uring.
    bool refuseRing = false;
    // Whether listings open as plain files only (regular_open.h): asked of
    // the host once; refused, they are opened and their status asked, as
    // where the host cannot.
    std::optional<bool> regularOnly;
    bool refuseRegularOnly = false;
};

DosState& state();

// Whether a listing prepared now opens regular-only (DosState::regularOnly).
bool regularOnlyOpens();

// Index of a drive letter in the map, or -1.
int driveIndex(char letter);
// DOS drive number (1 = A:) of a map index.
inline std::uint8_t driveNumber(const Drive& d) {
    return std::uint8_t(d.letter - 'A' + 1);
}

// Where a host path (links resolved) lies in the drive map: the drive with
// the deepest root holding it and the host names below that root.
struct HostPlace {
    int drive = -1;
    std::vector<std::string> hostNames;
};
std::optional<HostPlace> placeHostPath(const std::string& realHostPath);

// Builds the drive map from QOR_DRIVES (default C=/) and places the current
// drive and directory from the process's working directory.
void loadDrives(DosState& s);

} // namespace dos
