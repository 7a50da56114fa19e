// One host directory as DOS sees it: its entries in byte order of host names,
// each with its short and long names and attributes, and the index of its
// names, so that a lookup costs the same in a directory of 10,000 entries as
// in one of 10.
#pragma once

#include "platform/dos/attributes.h"
#include "platform/dos/dir_watch.h"
#include "platform/dos/directory_names.h"
#include "platform/dos/host_descriptor.h"
#include "platform/dos/names.h"
#include "platform/text/compact_text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace dos {

struct DirPlace;

// An entry's names kept small, as a directory may hold a million: the short
// name lives only in its padded form, and the long name only where it is
// not the host name itself (as it is for most).
struct Entry {
    text::CompactText host; // host name bytes
    FcbName fcb{};          // padded short name, for pattern matching and the short name
    // Filled in on the first find that wants the details of an entry read
    // without them (see DirCache::completeEntry); the kind never changes.
    mutable EntryInfo info;

    // 8.3, OEM upper case ("PROJEK~1.LST").
    std::string shortName() const;
    // The long name in OEM 850.
    std::string_view longOem() const {
        return longOem_ ? std::string_view(*longOem_) : host.view();
    }
    void setNames(const std::string& shortName, std::string longOem);
    void setShortName(const std::string& shortName);
    void setLongOem(std::string longOem);

  private:
    std::unique_ptr<std::string> longOem_; // null: the host name
};

class Listing {
  public:
    std::string hostDir;
    std::vector<Entry> entries; // byte order of host names
    mutable EntryInfo self;     // the directory itself (for "." and ".."), as entries' details
    dev_t device = 0;           // the device it lies on
    bool pseudo = false;        // on a kernel pseudo file system

    // The entry a DOS path component names (by its short name, its long
    // name or the ANSI form of either, without case), or nullptr.
    const Entry* find(std::string_view component) const;
    // The entry of a host name, or nullptr.
    const Entry* findHost(std::string_view hostName) const;

    // Names the entries (whose host names and attributes are in place).
    void nameEntries();

  private:
    DirectoryNames names_;
};

// What a read keeps of its directory, for the cache.
struct KeptDirectory {
    DirWatch* watch = nullptr; // where to set a watch before reading (null: none)
    DirWatch::Events events = DirWatch::Events::Names; // what it is to tell of
    HostDescriptor fd;                                 // the directory, held open for the caller
    int watchId = -1;                                  // its watch, -1 none
    bool watchesDetails = false;                       // it tells of the entries' details too
    struct stat self {}; // its status when it was opened, before it was read
};

// Opens a directory beneath its drive's root, to read it (counted as an open).
HostDescriptor openDirectory(const DirPlace& place);

// Reads a directory beneath its drive's root. Returns 0, or the DOS error
// (3) when it cannot be read.
std::uint16_t readListing(const DirPlace& place, MountTable& mounts, Listing& out,
                          KeptDirectory* kept = nullptr);

} // namespace dos
