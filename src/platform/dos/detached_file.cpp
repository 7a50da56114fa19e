// Files detached from the handle table to be read on another thread. The
// file keeps its own read-ahead buffer, its reads and bytes and the reason of
// its last failure; the services' counters and buffers are only touched again
// when it is settled on their own thread.
#include "platform/dos/dos.h"
#include "platform/dos/file_read.h"
#include "platform/dos/state.h"

#include <cstring>
#include <unistd.h>

namespace dos {

struct DetachedFile::Impl {
    OpenFile file;
    long long readLimit = -1; // the test hook's limit when the file was detached
    int lastHostError = 0;
    std::uint64_t hostReads = 0;
    std::uint64_t bytes = 0;
};

DetachedFile::DetachedFile() = default;
DetachedFile::DetachedFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DetachedFile::DetachedFile(DetachedFile&&) noexcept = default;
DetachedFile& DetachedFile::operator=(DetachedFile&&) noexcept = default;
DetachedFile::~DetachedFile() {
    close();
}

Regs DetachedFile::read(void* buffer, std::uint16_t count) {
    if (!impl_ || impl_->file.fd < 0) {
        if (impl_) impl_->lastHostError = EBADF;
        return Regs{ERROR_INVALID_HANDLE, 0, 0, 0, true};
    }
    if (count == 0) return Regs{};
    if (!buffer) {
        impl_->lastHostError = EFAULT;
        return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
    }
    int hostError = 0;
    const long long got =
        readOpenFile(impl_->file, impl_->readLimit, static_cast<char*>(buffer), count, hostError);
    impl_->hostReads += impl_->file.ahead.takeHostReads();
    if (got < 0) {
        impl_->lastHostError = hostError;
        return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
    }
    impl_->bytes += static_cast<std::uint64_t>(got);
    return Regs{static_cast<std::uint16_t>(got), 0, 0, 0, false};
}

std::string DetachedFile::errorText() const {
    if (!impl_ || impl_->lastHostError == 0) return std::string();
    // strerror_r, not strerror: this may run on any thread.
    char text[256];
    return ::strerror_r(impl_->lastHostError, text, sizeof text);
}

void DetachedFile::close() {
    if (impl_ && impl_->file.fd >= 0) {
        ::close(impl_->file.fd);
        impl_->file.fd = -1;
    }
}

std::optional<DetachedFile> detachFile(std::uint16_t handle) {
    DosState& s = state();
    if (handle >= s.files.size() || !s.files[handle]) return std::nullopt;
    auto impl = std::make_unique<DetachedFile::Impl>();
    impl->file = std::move(*s.files[handle]);
    impl->readLimit = s.failReadsAfter;
    s.files[handle].reset();
    return DetachedFile(std::move(impl));
}

void settleFile(DetachedFile& file) {
    DetachedFile::Impl* impl = file.impl();
    if (!impl) return;
    file.close();
    DosState& s = state();
    s.calls.reads += impl->hostReads;
    s.bytesRead += impl->bytes;
    impl->hostReads = impl->bytes = 0;
    if (s.spareReaders.size() < kMostSpareReaders)
        s.spareReaders.push_back(std::move(impl->file.ahead));
}

} // namespace dos
