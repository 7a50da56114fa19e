#include "platform/dos/release_after_end.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dos {
namespace {

void closeRange(int first, int last) {
    if (first <= last) ::syscall(SYS_close_range, unsigned(first), unsigned(last), 0u);
}

// Runs in the helper, a copy of a process with threads of which only this
// one was copied: host calls only.
[[noreturn]] __attribute__((no_sanitize("address", "thread", "undefined"))) void
holdUntilEnd(int fd, int endOfProcess, int writer) {
    ::syscall(SYS_close, writer);
    const int low = std::min(fd, endOfProcess);
    const int high = std::max(fd, endOfProcess);
    closeRange(0, low - 1);
    closeRange(low + 1, high - 1);
    closeRange(high + 1, 0x7FFFFFFF);
    char byte;
    while (::syscall(SYS_read, endOfProcess, &byte, 1) > 0) {
    }
    ::syscall(SYS_exit_group, 0);
    __builtin_unreachable();
}

} // namespace

bool releaseAfterEnd(int fd) {
    if (fd < 0) return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    // A copy of the process made by the host call itself, not by fork(): no
    // handler of the C library or of a tool that watches the process (a
    // sanitizer) runs in it, and the helper runs nothing but host calls.
    const long helper = ::syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (helper == 0) holdUntilEnd(fd, ends[0], ends[1]);
    ::close(ends[0]);
    if (helper < 0) {
        ::close(ends[1]);
        return false;
    }
    // The writing end stays open on purpose: the process's end closes it,
    // and the helper then lets go of the descriptor and ends.
    return true;
}

} // namespace dos
