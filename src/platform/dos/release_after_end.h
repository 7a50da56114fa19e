// The last reference of a descriptor, closed after the process has ended.
//
// Closing some descriptors makes the host wait: the release of directory
// watches waits for a grace period of the host's readers of them (about
// 15 ms), which nobody needs at the process's end. The wait is left to a
// helper, a copy of this process that holds nothing but the descriptor and
// closes it when this process has ended.
#pragma once

namespace dos {

// Starts the helper with a copy of `fd`; the caller then closes its own,
// which is no longer the last. False where no helper could start: the
// caller's close is the last, as without it. For the process's end only:
// the helper lives until the process has ended.
bool releaseAfterEnd(int fd);

} // namespace dos
