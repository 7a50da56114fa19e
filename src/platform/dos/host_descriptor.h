// A host file descriptor with one owner: closed when the owner ends, unless
// it was handed on. Closing keeps errno, so that a failure can be reported
// after the descriptors on its way are gone.
#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace dos {

class HostDescriptor {
  public:
    HostDescriptor() = default;
    explicit HostDescriptor(int fd) : fd_(fd) {}
    ~HostDescriptor() { reset(); }
    HostDescriptor(HostDescriptor&& other) noexcept : fd_(other.release()) {}
    HostDescriptor& operator=(HostDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    HostDescriptor(const HostDescriptor&) = delete;
    HostDescriptor& operator=(const HostDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor on; this one owns none afterwards.
    int release() { return std::exchange(fd_, -1); }
    // Closes the one held, then holds `fd`.
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            const int kept = errno;
            ::close(fd_);
            errno = kept;
        }
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

} // namespace dos
