// Requests handed to the host together, through one io_uring: opens beneath
// a directory, first reads and closes, each answered as its system call
// would answer (a count or descriptor, or -errno). One submission and one
// wait serve every request queued since the last. Where the build has no
// liburing or the host refuses io_uring (no such call, forbidden by a
// seccomp filter or io_uring_disabled, no locked memory left on an old
// kernel), the ring is not ready and nothing can be queued: the caller makes
// plain system calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct open_how;

namespace dos {

class HostRing {
  public:
    // Room for `entries` requests between two submissions; 0: no ring.
    explicit HostRing(unsigned entries);
    ~HostRing();
    HostRing(const HostRing&) = delete;
    HostRing& operator=(const HostRing&) = delete;

    bool ready() const { return ring_ != nullptr && !broken_; }

    // Each queues one request; `tag` comes back with its answer. False: not
    // ready, or no room left until the next submission.
    bool openAt(int directory, const char* name, int flags, std::uint64_t tag);
    // As openAt with openat2's `how` (which must last until the submission);
    // false also where the host's ring has no such open.
    bool openAt2(int directory, const char* name, const open_how& how, std::uint64_t tag);
    bool readFirst(int fd, void* into, unsigned count, std::uint64_t tag); // at its position
    bool close(int fd, std::uint64_t tag);

    struct Answer {
        std::uint64_t tag = 0;
        int result = 0;
    };
    // A request the host never took (the ring failed before it): it was not
    // carried out, and the ring is not ready any more.
    static constexpr int notTaken = -0x7fff'ffff;
    // Hands every queued request to the host and waits until each is
    // answered; an interrupted wait goes on. The answers, in the order the
    // host gave them, stay until the next submission.
    const std::vector<Answer>& submit();

    struct Ring;

  private:
    std::unique_ptr<Ring> ring_;
    bool broken_ = false;
    std::vector<std::uint64_t> queued_; // tags, in the order queued
    std::vector<Answer> answers_;
};

} // namespace dos
