// Watches of the directories whose listings are kept: the host tells of every
// change in them (an entry made, removed, renamed, and where the details are
// watched too, its attributes changed or a file written and closed) and of
// every mount or unmount, so that a kept listing is known to be current
// without a look at the directory. Where the host cannot watch (no inotify,
// its limits reached, past our own cap), a directory gets no watch and its
// listing is checked by its stamp instead.
//
// A watch of names alone costs the host much less: it need not mark every
// entry of the directory, and opening, reading and closing a file there stays
// as cheap as where nothing is watched. A watch only ever gains events, so a
// directory watched for its details stays so.
#pragma once

#include "platform/dos/host_descriptor.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dos {

class DirWatch {
  public:
    // Watches held at most: a quarter of what the host lets a user hold,
    // between these bounds, so that a long walk never uses up the host's
    // watches. Within them a walk ends none of its watches: ending one makes
    // the host wait for its readers in the background, and the process's end
    // then waits for that (about 15 ms).
    static constexpr std::size_t kFewestWatches = 256;
    static constexpr std::size_t kMostWatches = 4096;

    DirWatch() = default;
    ~DirWatch();
    DirWatch(const DirWatch&) = delete;
    DirWatch& operator=(const DirWatch&) = delete;

    // What a watch tells of.
    enum class Events { Names, Details };

    // A watch on the directory open at `fd`, set before it is read; -1 when
    // none can be set. The same directory twice gives the same watch.
    // `events` Details: the entries' details are watched too. `details` is
    // whether they are, which they may be already.
    int add(int fd, Events events, bool& details);
    // A watch nobody uses any more. It is kept until room is needed (setting
    // and ending watches costs the host more than keeping a few idle ones),
    // and given back by `add` when its directory is watched again.
    void release(int watch);

    struct Changes {
        std::vector<int> watches; // a change in each (may repeat)
        std::vector<int> gone;    // watches the host ended (directory removed, unmounted)
        bool everything = false;  // events were lost or the mounts changed: nothing is known
        bool restarted = false;   // every watch is gone (a forked process starts its own)
    };
    // Takes in what happened since the last call; nothing waits for anything.
    // `out` is cleared first (its room is kept).
    void changes(Changes& out);

    void clear();
    // At the process's end: as clear(), but the host's release of the
    // watches, which waits for a grace period of its own (about 15 ms), is
    // done after the process has ended.
    void endInBackground();

  private:
    bool open();
    // In a forked child the watches are the parent's: they are left to it
    // (their events must not be taken from it) and the child starts anew.
    bool inherited() const;

    HostDescriptor inotify_;
    HostDescriptor mounts_; // /proc/self/mountinfo, which reports a mount change to poll
    HostDescriptor ready_;  // an epoll set of both: one cheap look tells whether anything happened
    unsigned forks_ = 0;    // forks of the process when they were opened
    void remove(int watch);

    // A watch held: what it tells of, and since when nobody uses it.
    struct Held {
        bool details = false; // its events include the details'
        bool idle = false;
        std::uint64_t idleSince = 0; // the release that made it idle
    };
    // Ends the watch idle the longest; false when none is idle.
    bool removeLongestIdle();

    bool tried_ = false; // inotify was asked for (it may not be there)
    std::size_t most_ = kFewestWatches;
    std::unordered_map<int, Held> watches_; // by watch
    // Watches as they were released, the longest idle first. An entry counts
    // while its watch is still idle since that release; the others are
    // passed over, and dropped when they outnumber the watches.
    std::deque<std::pair<int, std::uint64_t>> idle_;
    std::uint64_t releases_ = 0;
};

} // namespace dos
