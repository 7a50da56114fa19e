// The ring on liburing: set up once, its operations probed, each submission
// waited for to its last answer.
#include "platform/dos/host_ring.h"

#include <cerrno>

#ifdef QOR_HAVE_LIBURING
#include <liburing.h>
#endif

namespace dos {

#ifdef QOR_HAVE_LIBURING

struct HostRing::Ring {
    io_uring ring{};
    bool opensTwo = false; // openat2's open too (Linux 5.6)
};

namespace {

// Whether the kernel carries out every operation the ring is asked for
// (opens, reads at the file's position and closes came with Linux 5.6).
bool offersEverything(HostRing::Ring& r) {
    if (!(r.ring.features & IORING_FEAT_RW_CUR_POS)) return false;
    io_uring_probe* probe = io_uring_get_probe_ring(&r.ring);
    if (!probe) return false;
    const bool all = io_uring_opcode_supported(probe, IORING_OP_OPENAT) &&
                     io_uring_opcode_supported(probe, IORING_OP_READ) &&
                     io_uring_opcode_supported(probe, IORING_OP_CLOSE);
    r.opensTwo = io_uring_opcode_supported(probe, IORING_OP_OPENAT2);
    io_uring_free_probe(probe);
    return all;
}

} // namespace

// ThreadSanitizer does not see the descriptors a ring opens and closes, and
// takes a later open of the same number on another thread for a race with
// them: under it every call is a plain one.
#if defined(__SANITIZE_THREAD__)
constexpr bool underThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool underThreadSanitizer = true;
#else
constexpr bool underThreadSanitizer = false;
#endif
#else
constexpr bool underThreadSanitizer = false;
#endif

HostRing::HostRing(unsigned entries) {
    if (entries == 0 || underThreadSanitizer) return;
    auto ring = std::make_unique<Ring>();
    if (io_uring_queue_init(entries, &ring->ring, 0) < 0) return; // refused: plain calls
    if (!offersEverything(*ring)) {
        io_uring_queue_exit(&ring->ring);
        return;
    }
    ring_ = std::move(ring);
    queued_.reserve(entries);
    answers_.reserve(entries);
}

HostRing::~HostRing() {
    if (ring_) io_uring_queue_exit(&ring_->ring);
}

bool HostRing::openAt(int directory, const char* name, int flags, std::uint64_t tag) {
    if (!ready()) return false;
    io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
    if (!sqe) return false;
    io_uring_prep_openat(sqe, directory, name, flags, 0);
    io_uring_sqe_set_data64(sqe, tag);
    queued_.push_back(tag);
    return true;
}

bool HostRing::openAt2(int directory, const char* name, const open_how& how, std::uint64_t tag) {
    if (!ready() || !ring_->opensTwo) return false;
    io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
    if (!sqe) return false;
    io_uring_prep_openat2(sqe, directory, name, const_cast<open_how*>(&how));
    io_uring_sqe_set_data64(sqe, tag);
    queued_.push_back(tag);
    return true;
}

bool HostRing::readFirst(int fd, void* into, unsigned count, std::uint64_t tag) {
    if (!ready()) return false;
    io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
    if (!sqe) return false;
    // At the file's position, which the read moves on as read(2) does, so
    // that the reads after it go on from there.
    io_uring_prep_read(sqe, fd, into, count, static_cast<__u64>(-1));
    io_uring_sqe_set_data64(sqe, tag);
    queued_.push_back(tag);
    return true;
}

bool HostRing::close(int fd, std::uint64_t tag) {
    if (!ready()) return false;
    io_uring_sqe* sqe = io_uring_get_sqe(&ring_->ring);
    if (!sqe) return false;
    io_uring_prep_close(sqe, fd);
    io_uring_sqe_set_data64(sqe, tag);
    queued_.push_back(tag);
    return true;
}

const std::vector<HostRing::Answer>& HostRing::submit() {
    answers_.clear();
    if (queued_.empty()) return answers_;
    io_uring& ring = ring_->ring;
    const auto wanted = static_cast<unsigned>(queued_.size());
    // One call hands the requests over and waits for their answers. The
    // kernel waits only when it took every request, so a partial take never
    // waits for answers that cannot come.
    unsigned taken = 0;
    while (taken < wanted) {
        const int n = io_uring_submit_and_wait(&ring, wanted - taken);
        if (n == -EINTR) continue;
        if (n <= 0) break;
        taken += static_cast<unsigned>(n);
    }
    if (taken < wanted) broken_ = true;
    unsigned answered = 0;
    while (answered < taken) {
        io_uring_cqe* cqe = nullptr;
        const int r = io_uring_wait_cqe(&ring, &cqe);
        if (r == -EINTR || r == -EAGAIN) continue;
        if (r < 0) { // the ring itself failed: nothing more comes through it
            broken_ = true;
            break;
        }
        answers_.push_back(Answer{io_uring_cqe_get_data64(cqe), cqe->res});
        io_uring_cqe_seen(&ring, cqe);
        ++answered;
    }
    // What the host never took, in the order queued after what it took.
    for (std::size_t i = taken; i < queued_.size(); ++i)
        answers_.push_back(Answer{queued_[i], notTaken});
    queued_.clear();
    return answers_;
}

#else // no liburing: never ready

struct HostRing::Ring {};

HostRing::HostRing(unsigned) {}
HostRing::~HostRing() = default;
bool HostRing::openAt(int, const char*, int, std::uint64_t) {
    return false;
}
bool HostRing::openAt2(int, const char*, const open_how&, std::uint64_t) {
    return false;
}
bool HostRing::readFirst(int, void*, unsigned, std::uint64_t) {
    return false;
}
bool HostRing::close(int, std::uint64_t) {
    return false;
}
const std::vector<HostRing::Answer>& HostRing::submit() {
    answers_.clear();
    return answers_;
}

#endif

} // namespace dos
