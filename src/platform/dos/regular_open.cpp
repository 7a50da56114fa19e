// Regular-only opens: the flag, its probe and the reason of a refusal.
#include "platform/dos/regular_open.h"

#include "platform/dos/dos.h"
#include "platform/dos/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dos {
namespace {

// From Linux 7.2; older headers lack them. The flag sits above the 32 bits
// that open(2) takes, and its refusal has a number of its own, which on
// the architectures with the generic error table is 134.
#ifdef OPENAT2_REGULAR
constexpr std::uint64_t regularOnlyFlag = OPENAT2_REGULAR;
#else
constexpr std::uint64_t regularOnlyFlag = std::uint64_t(1) << 32;
#endif
#if defined(EFTYPE)
constexpr int notRegular = EFTYPE;
#elif defined(__x86_64__) || defined(__i386__) || defined(__aarch64__) || defined(__arm__) ||      \
    defined(__riscv) || defined(__s390__) || defined(__powerpc__) || defined(__loongarch__)
constexpr int notRegular = 134;
#else
constexpr int notRegular = -1; // unknown: the flag is never used
#endif

const open_how how{static_cast<std::uint64_t>(preparedOpenFlags) | regularOnlyFlag, 0, 0};

int openTwo(int directory, const char* name) {
    return static_cast<int>(::syscall(SYS_openat2, directory, name, &how, sizeof how));
}

} // namespace

// A host that knows the flag refuses the root, a directory, with its own
// reason; one that does not takes the flag for an unknown one (EINVAL), and
// one without openat2 (or whose filter forbids it) gives another reason.
bool probeRegularOnlyOpens() {
    if (notRegular < 0) return false;
    const int fd = openTwo(AT_FDCWD, "/");
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == notRegular;
}

const open_how& regularOnlyHow() {
    return how;
}

int regularOpenAnswer(int directory, const char* name, int answer) {
    if (answer != -notRegular) return answer;
    // Which kind took the listing's place: a link is followed beneath the
    // drive's root by the services; anything else is refused. Gone since:
    // the host's reason.
    struct stat info {};
    if (::fstatat(directory, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return -errno;
    return S_ISLNK(info.st_mode) ? -ELOOP : -EACCES;
}

int openRegularAt(int directory, const char* name) {
    int fd;
    do
        fd = openTwo(directory, name);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    const int answer = regularOpenAnswer(directory, name, -errno);
    errno = -answer;
    return -1;
}

} // namespace dos
