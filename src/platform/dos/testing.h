// The test hooks of the DOS services: a fresh state, counts of what the host
// was asked, and faults to inject. Only tests and the stand-in's own test
// seams include this; the program uses dos.h alone.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos {

void resetDos(); // re-reads QOR_DRIVES / QOR_LFN, closes files
// Host directory listings read so far. A listing is read again only when its
// directory (or one above it) changed, when it was dropped to keep the
// number of kept listings bounded, or, for a directory the host does not
// watch, when it was read within a few milliseconds of the directory's last
// change (time stamps are too coarse to trust then).
std::uint64_t directoryReadCount();
// Listings kept now.
std::size_t keptListingCount();
// Directories the listing cache knows now (kept, or above one kept).
std::size_t knownDirectoryCount();
// Off: no directory is watched, every kept listing is checked by its
// directory's stamp, as where the host cannot watch. On after resetDos().
void watchDirectories(bool on);
// Bytes delivered by readFile so far.
std::uint64_t bytesReadCount();
// A read past this many bytes of one file fails (5, the host's reason an
// input/output error; what lies before the limit is still delivered); -1 off.
void failReadsAfter(long long bytes);
// Opening a file whose host path ends so fails (5, the host's reason denied
// access); nullptr off.
void failOpen(const char* hostPathSuffix);
// The same failing with this host error number (errno), and the DOS error
// the host's error gives (ENOENT: 2, as for a file that vanished).
void failOpen(const char* hostPathSuffix, int hostError);
// Resolves host paths by the per-component walk that stands in where the
// kernel cannot resolve beneath a directory itself; off after resetDos().
void resolveBeneathByWalk(bool on);
// On: an OpenBatch made meanwhile gets no ring and stays inactive, as where
// the host refuses io_uring; off after resetDos().
void refuseHostRing(bool refused);
// Whether prepared opens open plain files only, with no status after them
// (where the host can); on: they open and ask the status, as where the host
// cannot. Off after resetDos().
bool regularOnlyOpens();
void refuseRegularOnlyOpens(bool refused);

} // namespace dos
