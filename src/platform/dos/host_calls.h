// Counts of the host calls the DOS services make, so that a benchmark can
// tell what a search costs per listing. Kept in the DOS state; resetDos()
// and resetHostCalls() set them to zero.
#pragma once

#include <cstdint>

namespace dos {

struct HostCalls {
    std::uint64_t stats = 0;    // stat, fstat and fstatat of files and directories
    std::uint64_t accesses = 0; // faccessat of directory entries
    std::uint64_t opens = 0;    // files and directories opened
    std::uint64_t reads = 0;    // read calls on open files
    std::uint64_t checks = 0;   // looks for changes of watched directories (one poll each)
    // Submissions of calls made together (one io_uring_enter each); the calls
    // in them count as the opens, stats and reads above.
    std::uint64_t submissions = 0;
};

HostCalls& hostCalls();
void resetHostCalls();

} // namespace dos
