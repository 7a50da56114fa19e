#include "platform/dos/release_after_end.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dos {
namespace {

// What the helper holds: the descriptor, and the reading end of a pipe whose
// writing end only this process holds, so that the helper reads its end.
struct Held {
    int fd = -1;
    int endOfProcess = -1;
    int writer = -1; // the helper's copy of the writing end, closed first
};
Held held;

// The helper's stack. It shares the process's memory and runs while the
// process ends, so it uses nothing the process frees.
alignas(64) unsigned char helperStack[16 * 1024];

void closeRange(int first, int last) {
    if (first <= last) ::syscall(SYS_close_range, unsigned(first), unsigned(last), 0u);
}

// Runs in the helper: host calls only, since it shares the memory of a
// process that is ending.
__attribute__((no_sanitize("address", "thread", "undefined"))) int holdUntilEnd(void*) {
    ::syscall(SYS_close, held.writer);
    const int low = std::min(held.fd, held.endOfProcess);
    const int high = std::max(held.fd, held.endOfProcess);
    closeRange(0, low - 1);
    closeRange(low + 1, high - 1);
    closeRange(high + 1, 0x7FFFFFFF);
    char byte;
    while (::syscall(SYS_read, held.endOfProcess, &byte, 1) > 0) {
    }
    ::syscall(SYS_exit, 0);
    return 0;
}

} // namespace

bool releaseAfterEnd(int fd) {
    if (fd < 0) return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    held = Held{fd, ends[0], ends[1]};
    // Its own copy of the descriptors, the process's memory shared: nothing
    // is copied but the descriptor table.
    const int helper =
        ::clone(holdUntilEnd, helperStack + sizeof helperStack, CLONE_VM | SIGCHLD, nullptr);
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
