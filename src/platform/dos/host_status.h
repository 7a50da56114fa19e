// The status of a host entry in one call: what stat gives, whether the host
// marks the entry immutable, and which mount it lies on (so that the cache
// holds open only directories of mounts that are held anyway).
#pragma once

#include <cstdint>
#include <sys/stat.h>

namespace dos {

struct HostStatus {
    struct stat st {};
    bool immutable = false;
    std::uint64_t mountId = 0; // 0: not known
};

// The status of `name` in the directory `dirFd` (flags as for fstatat:
// AT_SYMLINK_NOFOLLOW, AT_EMPTY_PATH). By statx; where the host has none,
// by fstatat, and immutable and the mount are not known.
bool hostStatus(int dirFd, const char* name, int flags, HostStatus& out);

} // namespace dos
