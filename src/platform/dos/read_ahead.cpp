// Reading ahead on the host: the buffer, its refill and the end of a file.
#include "platform/dos/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace dos {

void ReadAhead::start(int fd, std::uint64_t size) {
    fd_ = fd;
    begin_ = end_ = 0;
    hostPosition_ = 0;
    sizeAtOpen_ = size;
    lastReadShort_ = false;
    endKnown_ = false;
    first_ = true;
    hostReads_ = 0;
}

long long ReadAhead::fill() {
    // A short read of a regular file stops at its end. When that end is
    // where the file ended when it was opened, one more host read would give
    // nothing unless the file grew in between, and a file that grows right
    // after that read is the same to the reader as one that grows later: so
    // the end counts as reached without asking the host again, until the
    // program has been told (a read after that asks the host).
    if (lastReadShort_ && hostPosition_ == sizeAtOpen_) {
        endKnown_ = true;
        return 0;
    }
    const std::size_t wanted = first_ ? kFirstRead : kLaterRead;
    if (capacity_ < wanted) {
        bytes_ = std::make_unique_for_overwrite<char[]>(kLaterRead);
        capacity_ = kLaterRead;
    }
    first_ = false;
    for (;;) {
        ++hostReads_;
        const ssize_t n = ::read(fd_, bytes_.get(), wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
        hostPosition_ += end_;
        lastReadShort_ = end_ < wanted;
        return n;
    }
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
        std::memcpy(out + got, bytes_.get() + begin_, take);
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
