// Whether the effective user may write an entry, decided from the entry's one
// status as the kernel decides it: a read-only mount or an immutable entry
// refuses everyone; a user who may override file modes (root) may write
// anything else; the owner by the owner bits; anyone else not at all when
// neither group nor others may write. Where the status cannot tell (group
// and other bits, which access lists may override by name; file systems
// that decide on a server; owners a user namespace cannot map) the kernel
// is asked instead.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace dos {

class WriteAccess {
  public:
    enum class Answer { Yes, No, AskHost };

    // For the entries of the directory open at `dirFd`; who writes is taken now.
    explicit WriteAccess(int dirFd);

    // An entry of that directory (not a link, on the directory's own file
    // system), by its status and whether the host marked it immutable.
    Answer of(const struct stat& st, bool immutable) const;

  private:
    uid_t uid_ = 0;
    bool overridesModes_ = false; // may write whatever the mode bits say
    bool modesDecide_ = false;    // the file system checks the mode bits here, nothing else
    bool readOnly_ = false;       // the directory's file system is mounted read-only
    bool mappedIds_ = true;       // every owner the host shows is one the kernel knows here
};

} // namespace dos
