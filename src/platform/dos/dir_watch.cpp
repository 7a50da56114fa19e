// Directory watches by inotify, mount changes by a poll of the mount table.
#include "platform/dos/dir_watch.h"

#include "platform/dos/host_calls.h"
#include "platform/dos/release_after_end.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pthread.h>
#include <string>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace dos {
namespace {

// Every change of the names a listing holds and of their kinds: entries
// made, removed or renamed, and the directory itself removed or moved.
constexpr std::uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF |
                                       IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
// And of what else a listing shows. Reads and opens are left out (the search
// itself makes them), and so are writes to a file that is still open: its
// new size shows once it is closed.
constexpr std::uint32_t kDetailChanges = kNameChanges | IN_ATTRIB | IN_CLOSE_WRITE;

// How many watches to hold at most, from the host's limit for the user.
std::size_t watchesAllowed() {
    std::size_t limit = 0;
    if (std::FILE* f = std::fopen("/proc/sys/fs/inotify/max_user_watches", "re")) {
        unsigned long n = 0;
        if (std::fscanf(f, "%lu", &n) == 1) limit = n;
        std::fclose(f);
    }
    return std::clamp<std::size_t>(limit / 4, DirWatch::kFewestWatches, DirWatch::kMostWatches);
}

// Counted in every forked child.
unsigned forks = 0;

void countFork() {
    ++forks;
}

} // namespace

DirWatch::~DirWatch() {
    clear();
}

bool DirWatch::inherited() const {
    return tried_ && forks_ != forks;
}

bool DirWatch::open() {
    if (inherited()) clear();
    if (tried_) return inotify_.valid();
    tried_ = true;
    static const bool counting = ::pthread_atfork(nullptr, nullptr, countFork) == 0;
    (void)counting;
    forks_ = forks;
    most_ = watchesAllowed();
    // Without the mount table's report a mount over a watched directory
    // would go unseen, so both are needed, or neither is used.
    mounts_.reset(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    inotify_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ready_.reset(::epoll_create1(EPOLL_CLOEXEC));
    epoll_event watched{};
    watched.events = EPOLLIN;
    watched.data.fd = inotify_.get();
    epoll_event mounted{};
    mounted.events = EPOLLPRI;
    mounted.data.fd = mounts_.get();
    if (!mounts_.valid() || !inotify_.valid() || !ready_.valid() ||
        ::epoll_ctl(ready_.get(), EPOLL_CTL_ADD, inotify_.get(), &watched) != 0 ||
        ::epoll_ctl(ready_.get(), EPOLL_CTL_ADD, mounts_.get(), &mounted) != 0) {
        clear();
        tried_ = true;
        return false;
    }
    return true;
}

int DirWatch::add(int fd, Events events, bool& details) {
    details = false;
    if (fd < 0 || !open()) return -1;
    if (watches_.size() >= most_ && !removeLongestIdle()) return -1;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Added to what the directory's watch tells already: a watch of the
    // details is never narrowed to names.
    const std::uint32_t mask = events == Events::Details ? kDetailChanges : kNameChanges;
    const int watch = ::inotify_add_watch(inotify_.get(), path.c_str(), mask | IN_MASK_ADD);
    if (watch < 0) return -1;
    Held& h = watches_[watch];
    h.details = h.details || events == Events::Details;
    h.idle = false;
    details = h.details;
    return watch;
}

void DirWatch::release(int watch) {
    const auto it = watches_.find(watch);
    if (it == watches_.end() || it->second.idle) return;
    it->second.idle = true;
    it->second.idleSince = ++releases_;
    if (idle_.size() >= 2 * watches_.size() + 16) {
        // Mostly entries of watches used again since: only the idle stay.
        std::erase_if(idle_, [this](const std::pair<int, std::uint64_t>& e) {
            const auto h = watches_.find(e.first);
            return h == watches_.end() || !h->second.idle || h->second.idleSince != e.second;
        });
    }
    idle_.emplace_back(watch, releases_);
}

bool DirWatch::removeLongestIdle() {
    while (!idle_.empty()) {
        const auto [watch, since] = idle_.front();
        idle_.pop_front();
        const auto it = watches_.find(watch);
        if (it != watches_.end() && it->second.idle && it->second.idleSince == since) {
            remove(watch);
            return true;
        }
    }
    return false;
}

void DirWatch::remove(int watch) {
    if (watches_.erase(watch) == 0) return;
    ::inotify_rm_watch(inotify_.get(), watch);
}

void DirWatch::changes(Changes& out) {
    out.watches.clear();
    out.gone.clear();
    out.everything = false;
    out.restarted = false;
    if (inherited()) {
        clear();
        out.everything = out.restarted = true;
        return;
    }
    if (!inotify_.valid()) return;
    ++hostCalls().checks;
    epoll_event ready[2];
    const int n = ::epoll_wait(ready_.get(), ready, 2, 0);
    bool events = false;
    for (int i = 0; i < n; ++i) {
        if (ready[i].data.fd == mounts_.get()) out.everything = true;
        if (ready[i].data.fd == inotify_.get()) events = true;
    }
    if (!events) return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(inotify_.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                out.everything = true;
            } else if (e->mask & IN_IGNORED) {
                // Not held: one given up by remove(). Its entries among the
                // idle are passed over.
                if (watches_.erase(e->wd) == 0) continue;
                out.gone.push_back(e->wd);
            } else {
                out.watches.push_back(e->wd);
            }
        }
    }
}

void DirWatch::clear() {
    // In a forked child this closes its copies: the parent's watches stay.
    ready_.reset();
    inotify_.reset();
    mounts_.reset();
    tried_ = false;
    watches_.clear();
    idle_.clear();
}

void DirWatch::endInBackground() {
    // The helper's copy is then the last reference of the instance.
    if (!watches_.empty() && !inherited() && releaseAfterEnd(inotify_.get())) inotify_.reset();
    clear();
}

} // namespace dos
