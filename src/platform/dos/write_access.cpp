// The kernel's write check, from what a status shows.
#include "platform/dos/write_access.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <linux/capability.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dos {
namespace {

// File systems whose permission checks are the mode bits (and the access
// lists the status does not show): no server, no second set of credentials.
bool modesDecideOn(long type) {
    static constexpr unsigned long local[] = {
        0xEF53,     // ext2, ext3, ext4
        0x58465342, // xfs
        0x9123683E, // btrfs
        0x01021994, // tmpfs
        0xF2F52010, // f2fs
        0x858458F6, // ramfs
    };
    return std::find(std::begin(local), std::end(local), static_cast<unsigned long>(type)) !=
           std::end(local);
}

bool mayOverrideModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
    return (data[CAP_DAC_OVERRIDE / 32].effective & (1u << (CAP_DAC_OVERRIDE % 32))) != 0;
}

// In a user namespace of its own a process sees owners the kernel cannot map
// as the overflow ids; the kernel refuses writes to those whatever the bits.
struct IdMapping {
    bool whole = true; // the first namespace: every id maps
    unsigned overflowUid = 65534, overflowGid = 65534;
};

unsigned readNumber(const char* path, unsigned fallback) {
    std::FILE* f = std::fopen(path, "re");
    if (!f) return fallback;
    unsigned v = fallback;
    if (std::fscanf(f, "%u", &v) != 1) v = fallback;
    std::fclose(f);
    return v;
}

const IdMapping& idMapping() {
    static const IdMapping mapping = [] {
        IdMapping m;
        std::FILE* f = std::fopen("/proc/self/uid_map", "re");
        if (f) {
            unsigned long inside = 0, outside = 0, count = 0;
            const int n = std::fscanf(f, "%lu %lu %lu", &inside, &outside, &count);
            m.whole = n == 3 && inside == 0 && outside == 0 && count == 4294967295UL &&
                      std::fscanf(f, "%lu", &inside) != 1;
            std::fclose(f);
        }
        m.overflowUid = readNumber("/proc/sys/kernel/overflowuid", 65534);
        m.overflowGid = readNumber("/proc/sys/kernel/overflowgid", 65534);
        return m;
    }();
    return mapping;
}

} // namespace

WriteAccess::WriteAccess(int dirFd) {
    uid_ = ::geteuid();
    overridesModes_ = mayOverrideModes();
    struct statfs fs {};
    if (::fstatfs(dirFd, &fs) == 0) {
        modesDecide_ = modesDecideOn(static_cast<long>(fs.f_type));
        readOnly_ = (fs.f_flags & ST_RDONLY) != 0;
    }
    mappedIds_ = idMapping().whole;
}

WriteAccess::Answer WriteAccess::of(const struct stat& st, bool immutable) const {
    if (!modesDecide_) return Answer::AskHost;
    const IdMapping& ids = idMapping();
    if (!mappedIds_ && (st.st_uid == ids.overflowUid || st.st_gid == ids.overflowGid))
        return Answer::AskHost;
    if (immutable) return Answer::No;
    // A read-only mount holds its files, directories and links; devices,
    // FIFOs and sockets on it are written elsewhere.
    const bool onMount = S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode);
    if (readOnly_ && onMount) return Answer::No;
    if (overridesModes_) return Answer::Yes;
    if (st.st_uid == uid_) return (st.st_mode & S_IWUSR) ? Answer::Yes : Answer::No;
    // Another's entry: which of the group and other bits apply, and whether
    // an access list grants or refuses it by name, the status does not tell
    // where either bit lets someone write; without both nobody but the
    // owner may.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return Answer::AskHost;
    return Answer::No;
}

} // namespace dos
