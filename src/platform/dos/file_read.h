// Opening and reading a file on the file alone, touching no state of the DOS
// services: shared by 3Dh/3Fh and by the files prepared to be opened and read
// on other threads.
#pragma once

#include "platform/dos/state.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <string>
#include <vector>

namespace dos {

// Up to `count` bytes into `out`. `limit` is the test hook's byte limit of
// one file (-1 none): a read at or past it fails with EIO, one across it
// stops there. Gives the bytes read and adds them to the file's position, or
// -1 with the host's reason in `hostError`.
long long readOpenFile(OpenFile& file, long long limit, char* out, std::size_t count,
                       int& hostError);

// As readOpenFile, the bytes left in the file's read-ahead buffer
// (ReadAhead::view) instead of copied out.
long long viewOpenFile(OpenFile& file, long long limit, const char*& out, std::size_t count,
                       std::size_t keep, int& hostError);

// The DOS error of a failed host open.
std::uint16_t openErrorCode(int hostError);

// How a listing is opened beneath its directory: never following a link,
// never waiting (a FIFO opens at once), never taking a terminal.
constexpr int preparedOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;

// What an OpenBatch did ahead for a prepared open: its open, status and
// first read, carried out together with those of other files.
struct OpenedAhead {
    bool done = false; // opened (the descriptor in Impl::fd) or failed (openError)
    int openError = 0; // errno of the failed open
    bool regular = false;
    std::uint64_t size = 0;    // ReadAhead::kSizeUnknown where no status was asked
    char* first = nullptr;     // the first read's bytes, in the batch's buffer
    long long firstCount = -1; // -1: not read ahead (or the read failed)
    // Where the reader leaves the descriptor when it is done, to be closed
    // with the batch's next submission.
    std::vector<int>* closeLater = nullptr;
};

// An open prepared on the services' thread for a worker (prepareOpen).
struct PreparedOpen::Impl {
    // Where the worker opens `name` (the entry is no link); none: `fd` was
    // opened on the services' thread already.
    std::shared_ptr<const SharedDirectory> directory;
    // Its descriptor, copied here: the worker opens by it and never reads the
    // shared directory itself, whose count the services' thread changes at
    // every listing (they would pass that memory back and forth).
    int directoryFd = -1;
    std::string name;
    // Opened regular-only (regular_open.h): no status is asked, and the size
    // is not known.
    bool regularOnly = false;
    HostDescriptor fd;
    long long readLimit = -1; // the test hook's byte limit when it was prepared
    OpenedAhead ahead;
    // What the worker did, counted into the services' counters by settleOpen.
    std::uint64_t stats = 0;
    std::uint64_t hostReads = 0;
    std::uint64_t bytes = 0;
    std::uint64_t submissions = 0; // of a batch, carried by its first open

    // Spent: nothing held or counted, the room of the name kept.
    void reset() {
        directory.reset();
        directoryFd = -1;
        name.clear();
        regularOnly = false;
        fd.reset();
        readLimit = -1;
        ahead = OpenedAhead{};
        stats = hostReads = bytes = submissions = 0;
    }
};

} // namespace dos
