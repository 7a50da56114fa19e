// One statx call, taken apart into a stat and the two things stat lacks.
#include "platform/dos/host_status.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/sysmacros.h>

namespace dos {
namespace {

// Kernel headers too old to know the mount id leave it unknown.
#ifdef STATX_MNT_ID
constexpr unsigned kMountIdMask = STATX_MNT_ID;
std::uint64_t mountIdOf(const struct statx& sx) {
    return (sx.stx_mask & STATX_MNT_ID) ? sx.stx_mnt_id : 0;
}
#else
constexpr unsigned kMountIdMask = 0;
std::uint64_t mountIdOf(const struct statx&) {
    return 0;
}
#endif

bool& statxMissing() {
    static bool missing = false; // a property of the host, found once
    return missing;
}

} // namespace

bool hostStatus(int dirFd, const char* name, int flags, HostStatus& out) {
    out = HostStatus{};
    if (!statxMissing()) {
        struct statx sx {};
        if (::statx(dirFd, name, flags, STATX_BASIC_STATS | kMountIdMask, &sx) == 0) {
            struct stat& st = out.st;
            st.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
            st.st_ino = sx.stx_ino;
            st.st_mode = sx.stx_mode;
            st.st_nlink = sx.stx_nlink;
            st.st_uid = sx.stx_uid;
            st.st_gid = sx.stx_gid;
            st.st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
            st.st_size = static_cast<off_t>(sx.stx_size);
            st.st_blksize = static_cast<blksize_t>(sx.stx_blksize);
            st.st_blocks = static_cast<blkcnt_t>(sx.stx_blocks);
            st.st_atim = timespec{sx.stx_atime.tv_sec, long(sx.stx_atime.tv_nsec)};
            st.st_mtim = timespec{sx.stx_mtime.tv_sec, long(sx.stx_mtime.tv_nsec)};
            st.st_ctim = timespec{sx.stx_ctime.tv_sec, long(sx.stx_ctime.tv_nsec)};
            out.immutable =
                (sx.stx_attributes_mask & sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
            out.mountId = mountIdOf(sx);
            return true;
        }
        // ENOSYS: no statx; EPERM: a filter of system calls refuses it.
        if (errno != ENOSYS && errno != EPERM) return false;
        statxMissing() = true;
    }
    return ::fstatat(dirFd, name, &out.st, flags) == 0;
}

} // namespace dos
