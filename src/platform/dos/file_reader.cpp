// Files opened and read on worker threads: the worker's reader keeps its own
// read-ahead buffer and the reason of its last failure; what it did is
// counted into the services' counters only when the prepared open is settled
// on their thread.
#include "platform/dos/dos.h"
#include "platform/dos/file_read.h"
#include "platform/dos/regular_open.h"
#include "platform/dos/state.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

PreparedOpen::PreparedOpen() = default;
PreparedOpen::PreparedOpen(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreparedOpen::PreparedOpen(PreparedOpen&&) noexcept = default;
PreparedOpen& PreparedOpen::operator=(PreparedOpen&&) noexcept = default;
PreparedOpen::~PreparedOpen() = default;

namespace {

void settleCounts(PreparedOpen::Impl& impl) {
    HostCalls& calls = state().calls;
    calls.stats += impl.stats;
    calls.reads += impl.hostReads;
    calls.submissions += impl.submissions;
    state().bytesRead += impl.bytes;
    impl.stats = impl.hostReads = impl.bytes = impl.submissions = 0;
}

} // namespace

void settleOpen(PreparedOpen& prepared) {
    if (PreparedOpen::Impl* impl = prepared.impl()) {
        settleCounts(*impl);
        impl->reset();
    }
}

struct FileReader::State {
    OpenFile file;
    PreparedOpen::Impl* prepared = nullptr; // of the open file
    std::vector<int>* closeLater = nullptr; // of its batch, when it was opened ahead
    int lastHostError = 0;
};

namespace {

// A batch's open that failed for want of descriptors is made again here:
// the batch held others open meanwhile, which one file at a time does not.
bool tooManyOpen(int error) {
    return error == EMFILE || error == ENFILE;
}

// Counts what one read of the open file did (`got` bytes, or -1 with the
// host's reason) and gives the read's answer as DOS gives it.
Regs endOfRead(FileReader::State& st, bool countAtOnce, long long got, int hostError) {
    st.prepared->hostReads += st.file.ahead.takeHostReads();
    if (got >= 0) st.prepared->bytes += static_cast<std::uint64_t>(got);
    if (countAtOnce) settleCounts(*st.prepared);
    if (got < 0) {
        st.lastHostError = hostError;
        return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
    }
    return Regs{static_cast<std::uint16_t>(got), 0, 0, 0, false};
}

} // namespace

FileReader::FileReader(Thread thread)
    : state_(std::make_unique<State>()), countAtOnce_(thread == Thread::Services) {}
FileReader::~FileReader() {
    close();
}

Regs FileReader::open(PreparedOpen& prepared) {
    close();
    servicesOpen_ = false;
    State& st = *state_;
    PreparedOpen::Impl* impl = prepared.impl();
    if (!impl) {
        st.lastHostError = EBADF;
        return Regs{ERROR_INVALID_HANDLE, 0, 0, 0, true};
    }
    const OpenedAhead& ahead = impl->ahead;
    HostDescriptor fd = std::move(impl->fd);
    int openError = EBADF;
    if (!fd.valid() && ahead.done && !tooManyOpen(ahead.openError)) {
        openError = ahead.openError;
    } else if (!fd.valid() && impl->directoryFd >= 0) {
        if (impl->regularOnly)
            fd.reset(openRegularAt(impl->directoryFd, impl->name.c_str()));
        else
            fd.reset(::openat(impl->directoryFd, impl->name.c_str(), preparedOpenFlags));
        openError = errno;
    }
    if (!fd.valid()) {
        st.lastHostError = openError;
        if (openError == ELOOP) { // a link now: followed beneath the root
            servicesOpen_ = true;
            return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
        }
        return Regs{openErrorCode(openError), 0, 0, 0, true};
    }
    const bool openedAhead = ahead.done;
    // A regular-only open refused every other kind itself.
    const bool askStatus = !openedAhead && !impl->regularOnly;
    struct stat info {};
    if (askStatus) {
        ++impl->stats;
        if (::fstat(fd.get(), &info) != 0) info.st_mode = 0;
    }
    const bool regular = openedAhead ? ahead.regular : !askStatus || S_ISREG(info.st_mode);
    if (!regular) { // replaced meanwhile
        if (openedAhead) ahead.closeLater->push_back(fd.release());
        st.lastHostError = EACCES;
        return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
    }
    st.file.fd = std::move(fd);
    st.file.position = 0;
    const std::uint64_t size = openedAhead ? ahead.size
                               : askStatus ? static_cast<std::uint64_t>(info.st_size)
                                           : ReadAhead::kSizeUnknown;
    if (ahead.firstCount >= 0)
        st.file.ahead.startRead(st.file.fd.get(), size, ahead.first,
                                static_cast<std::size_t>(ahead.firstCount));
    else
        st.file.ahead.start(st.file.fd.get(), size);
    st.closeLater = openedAhead ? ahead.closeLater : nullptr;
    st.prepared = impl;
    if (countAtOnce_) settleCounts(*impl);
    return Regs{};
}

Regs FileReader::read(void* buffer, std::uint16_t count) {
    State& st = *state_;
    if (!st.file.fd.valid()) {
        st.lastHostError = EBADF;
        return Regs{ERROR_INVALID_HANDLE, 0, 0, 0, true};
    }
    if (count == 0) return Regs{};
    if (!buffer) {
        st.lastHostError = EFAULT;
        return Regs{ERROR_ACCESS_DENIED, 0, 0, 0, true};
    }
    int hostError = 0;
    const long long got =
        readOpenFile(st.file, st.prepared->readLimit, static_cast<char*>(buffer), count, hostError);
    return endOfRead(st, countAtOnce_, got, hostError);
}

Regs FileReader::readHeld(std::uint16_t count, std::uint16_t keep, const unsigned char*& bytes) {
    State& st = *state_;
    if (!st.file.fd.valid()) {
        st.lastHostError = EBADF;
        return Regs{ERROR_INVALID_HANDLE, 0, 0, 0, true};
    }
    if (count == 0) return Regs{};
    int hostError = 0;
    const char* at = nullptr;
    const long long got = viewOpenFile(st.file, st.prepared->readLimit, at, count, keep, hostError);
    if (at) bytes = reinterpret_cast<const unsigned char*>(at);
    return endOfRead(st, countAtOnce_, got, hostError);
}

std::string FileReader::errorText() const {
    if (state_->lastHostError == 0) return std::string();
    // strerror_r, not strerror: this runs on any thread.
    char text[256];
    return ::strerror_r(state_->lastHostError, text, sizeof text);
}

void FileReader::close() {
    State& st = *state_;
    if (st.closeLater && st.file.fd.valid())
        st.closeLater->push_back(st.file.fd.release()); // closed with the batch's next submission
    st.file.fd.reset();
    st.closeLater = nullptr;
    st.prepared = nullptr;
}

} // namespace dos
