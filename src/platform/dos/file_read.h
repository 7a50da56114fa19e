// One read of an open file on the file alone, touching no state of the DOS
// services: shared by 3Fh and by a file detached to be read on another thread.
#pragma once

#include "platform/dos/state.h"

#include <cstddef>

namespace dos {

// Up to `count` bytes into `out`. `limit` is the test hook's byte limit of
// one file (-1 none): a read at or past it fails with EIO, one across it
// stops there. Gives the bytes read and adds them to the file's position, or
// -1 with the host's reason in `hostError`.
long long readOpenFile(OpenFile& file, long long limit, char* out, std::size_t count,
                       int& hostError);

} // namespace dos
