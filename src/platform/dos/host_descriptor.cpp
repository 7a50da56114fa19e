/*
 * Releases the held descriptor before taking another; a negative one is never closed.
 */
#include "platform/dos/host_descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace dos {

void HostDescriptor::reset(int fd) {
    if (fd_ >= 0) {
        const int kept = errno;
        ::close(fd_);
        errno = kept;
    }
    fd_ = fd;
}

} // namespace dos
