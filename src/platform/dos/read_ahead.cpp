// Reading ahead on the host: the buffer, its refill and the end of a file.
#include "platform/dos/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace dos {

ReadAhead& ReadAhead::operator=(ReadAhead&& other) noexcept {
    if (this == &other) return *this;
    fd_ = std::exchange(other.fd_, -1);
    room_ = std::move(other.room_);
    own_ = std::exchange(other.own_, nullptr);
    bytes_ = std::exchange(other.bytes_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    begin_ = std::exchange(other.begin_, 0);
    end_ = std::exchange(other.end_, 0);
    hostPosition_ = other.hostPosition_;
    sizeAtOpen_ = other.sizeAtOpen_;
    lastReadShort_ = other.lastReadShort_;
    firstReadShort_ = other.firstReadShort_;
    endKnown_ = other.endKnown_;
    first_ = other.first_;
    hostReads_ = std::exchange(other.hostReads_, 0);
    return *this;
}

void ReadAhead::start(int fd, std::uint64_t size) {
    fd_ = fd;
    begin_ = end_ = 0;
    hostPosition_ = 0;
    sizeAtOpen_ = size;
    lastReadShort_ = false;
    firstReadShort_ = false;
    endKnown_ = false;
    first_ = true;
    hostReads_ = 0;
    bytes_ = own_;
}

void ReadAhead::startRead(int fd, std::uint64_t size, char* first, std::size_t count) {
    start(fd, size);
    bytes_ = first;
    end_ = count;
    hostPosition_ = count;
    lastReadShort_ = firstReadShort_ = count < kFirstRead;
    first_ = false;
}

long long ReadAhead::fill() {
    // A short read of a regular file stops at its end. When that end is
    // where the file ended when it was opened, one more host read would give
    // nothing unless the file grew in between, and a file that grows right
    // after that read is the same to the reader as one that grows later: so
    // the end counts as reached without asking the host again, until the
    // program has been told (a read after that asks the host). A host read
    // that gave nothing is such an end too. Where the size is not known, a
    // short first read tells the same: it asked for the bytes of one page
    // from the start, and the host reads a page whole or fails with nothing
    // read, so it stopped at the end the file had then.
    if (endKnown_ || (lastReadShort_ && (hostPosition_ == sizeAtOpen_ ||
                                         (firstReadShort_ && sizeAtOpen_ == kSizeUnknown)))) {
        endKnown_ = true;
        return 0;
    }
    const std::size_t wanted = first_ ? kFirstRead : kLaterRead;
    makeRoom();
    bytes_ = own_;
    first_ = false;
    for (;;) {
        ++hostReads_;
        const ssize_t n = ::read(fd_, bytes_, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
        hostPosition_ += end_;
        lastReadShort_ = end_ < wanted;
        endKnown_ = n == 0;
        firstReadShort_ = lastReadShort_ && wanted == kFirstRead && hostPosition_ == end_;
        return n;
    }
}

void ReadAhead::makeRoom() {
    if (capacity_ >= kLaterRead) return;
    room_ = std::make_unique_for_overwrite<char[]>(2 * kPageBytes + kLaterRead);
    const auto start = reinterpret_cast<std::uintptr_t>(room_.get());
    const std::uintptr_t page = (start + kPageBytes - 1) & ~std::uintptr_t(kPageBytes - 1);
    own_ = room_.get() + (page - start) + kReadOffset;
    if (!bytes_) bytes_ = own_;
    capacity_ = kLaterRead;
}

long long ReadAhead::view(const char*& out, std::size_t count, std::size_t keep) {
    makeRoom();
    keep = std::min(keep, kMostKept);
    if (begin_ == end_ && count > 0) {
        // The kept bytes go before the buffer's start (there are kReadOffset
        // bytes of room there), where the next host read does not reach;
        // from a first read made elsewhere too.
        if (keep > 0) std::memmove(own_ - keep, bytes_ + end_ - keep, keep);
        bytes_ = own_;
        begin_ = end_ = 0;
        const long long n = fill();
        if (n <= 0) {
            out = bytes_;
            if (n < 0) return -1;
            if (endKnown_) {
                endKnown_ = false;
                lastReadShort_ = false;
            }
            return 0;
        }
    }
    out = bytes_ + begin_;
    const std::size_t take = std::min(count, end_ - begin_);
    begin_ += take;
    return static_cast<long long>(take);
}

long long ReadAhead::read(char* out, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
        if (begin_ == end_) {
            const long long n = fill();
            if (n < 0 && got == 0) return -1;
            if (n <= 0) break; // the end; or a failure, reported by the next read
        }
        const std::size_t take = std::min(count - got, end_ - begin_);
        std::memcpy(out + got, bytes_ + begin_, take);
        begin_ += take;
        got += take;
    }
    if (got == 0 && endKnown_) {
        endKnown_ = false;
        lastReadShort_ = false;
    }
    return static_cast<long long>(got);
}

} // namespace dos
