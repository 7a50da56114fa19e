// What DOS reports about one host entry: attribute bits, size, time and date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <unordered_set>

namespace dos {

struct EntryInfo {
    std::uint32_t size = 0; // 32 bits as DOS has it; larger files report 0xFFFFFFFF
    std::uint16_t time = 0; // DOS packed local time
    std::uint16_t date = 0; // DOS packed local date
    std::uint8_t attributes = 0;
    bool hostLink = false; // the host entry is a symbolic link (DOS shows what it leads to)
    // False: only the kind is known (a regular file whose status was not
    // asked for); the read-only bit, size, time and date are still 0.
    bool detailed = true;
};

// Which devices hold kernel pseudo file systems, from the mount table;
// read on first use and again when a device shows up that it did not know.
class MountTable {
  public:
    // 1 pseudo, 0 not, -1 unknown (no mount table, or not listed).
    int lookup(dev_t device);
    void clear();

  private:
    void load();
    bool loaded_ = false;
    std::unordered_map<dev_t, bool> devices_;
    std::unordered_set<dev_t> reloadedFor_;
};

class HostRoot;
class WriteAccess;

// The directory an entry lies in, as the attribute rules need it.
struct ParentInfo {
    std::string path;               // host path, for statfs of mount points
    int fd = -1;                    // open directory, for the *at calls
    dev_t device = 0;               // its device: a subdirectory on another one is a mount point
    bool pseudo = false;            // the directory itself lies on a kernel pseudo file system
    const HostRoot* root = nullptr; // the drive's root, beneath which links are followed
    std::string rel;                // the directory below that root
    const WriteAccess* write = nullptr; // who may write its entries; null: ask the host
};

// Reads one entry without opening it (a FIFO or device is never opened).
// A link is taken for what it leads to beneath the drive's root; one that
// leads out of it, like one that leads nowhere, is a system entry that is
// neither file nor directory. Returns false when the entry vanished meanwhile.
bool readEntryInfo(const ParentInfo& parent, std::string_view name, MountTable& mounts,
                   EntryInfo& out);

// True when a directory at `path` on `device` belongs to a kernel pseudo
// file system (proc, sysfs, devtmpfs, devpts, cgroup, debugfs, ...).
bool isPseudoFileSystem(const char* path, dev_t device, MountTable& mounts);

// DOS packed time and date of a host time stamp, in local time, clamped to
// the years DOS can hold (1980 to 2107).
void dosTimeDate(std::int64_t seconds, std::uint16_t& time, std::uint16_t& date);

} // namespace dos
