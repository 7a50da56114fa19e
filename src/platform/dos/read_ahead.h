// The host side of reading an open file: bytes are read from the host ahead
// of what the program asks for, so that reads of a few KB cost few host
// calls. The first host read of a file takes 4 KB, so that a hit in the first
// lines reads little; every later one takes 128 KB, so that a long file is
// read in size / 128 KB + 2 calls at most. The program gets exactly the
// bytes, the end and the failures it would get from reading the host file
// itself: a failed host read is reported once the bytes before it are
// delivered.
//
// Host reads land 2 KB into a page of the buffer: the kernel copies from page
// cache pages, and a copy whose target sits at the same small offset in its
// page as the source runs several times slower on some CPUs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace dos {

class ReadAhead {
  public:
    static constexpr std::size_t kFirstRead = 4 * 1024;
    static constexpr std::size_t kLaterRead = 128 * 1024;
    static constexpr std::size_t kPageBytes = 4096;
    static constexpr std::size_t kReadOffset = 2048; // where host reads land in a page
    static_assert(kFirstRead <= kPageBytes);
    // The size of a file opened without a status.
    static constexpr std::uint64_t kSizeUnknown = ~std::uint64_t(0);

    ReadAhead() = default;
    // A move takes the buffer along; the file moved from is left without one.
    ReadAhead(ReadAhead&& other) noexcept { *this = std::move(other); }
    ReadAhead& operator=(ReadAhead&& other) noexcept;

    // Starts on a file newly opened at its first byte, of `size` bytes as its
    // status gave it then (or kSizeUnknown); a buffer from an earlier file is
    // kept.
    void start(int fd, std::uint64_t size);
    // The same for a file whose first read (of kFirstRead bytes) was made
    // already, into `first` elsewhere (with kReadOffset bytes of room before
    // it), and gave `count` bytes: they are delivered from there, the next
    // ones from this buffer. `first` stays until the file is done.
    void startRead(int fd, std::uint64_t size, char* first, std::size_t count);
    // Copies up to `count` bytes to `out`. Returns the bytes copied, or -1
    // when the host read failed before any byte could be copied.
    long long read(char* out, std::size_t count);
    // As read, without the copy: `out` is set to up to `count` bytes in the
    // buffer, valid until the next read of this file. The `keep` bytes just
    // before them (at most kMostKept) are the last ones the views before
    // gave: a caller that scans across the views' borders keeps its
    // unfinished tail without copying it. `out` is set on the end and on a
    // failure too, for those kept bytes.
    long long view(const char*& out, std::size_t count, std::size_t keep);
    static constexpr std::size_t kMostKept = kReadOffset;
    // Host reads made since the last call; counted here rather than in the
    // services' counters, so that a file read on another thread touches no
    // shared state.
    std::uint64_t takeHostReads() {
        const std::uint64_t n = hostReads_;
        hostReads_ = 0;
        return n;
    }

  private:
    // One host read into the emptied buffer: its result (bytes, 0 at the
    // end, -1 on failure).
    long long fill();
    // Makes the room of kPageBytes + kLaterRead once.
    void makeRoom();

    int fd_ = -1;
    // Page-aligned room of kPageBytes + kLaterRead; host reads go to own_,
    // kReadOffset into its first page. bytes_ is where the bytes held lie:
    // own_, or a first read made elsewhere.
    std::unique_ptr<char[]> room_;
    char* own_ = nullptr;
    char* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0, end_ = 0; // bytes_[begin_, end_) not yet delivered
    std::uint64_t hostPosition_ = 0;  // where the next host read starts
    std::uint64_t sizeAtOpen_ = 0;
    bool lastReadShort_ = false;  // the last host read gave less than it asked for
    bool firstReadShort_ = false; // and it was the first read
    bool endKnown_ = false;       // so the end is reached; not yet told to the program
    bool first_ = true;
    std::uint64_t hostReads_ = 0;
};

} // namespace dos
