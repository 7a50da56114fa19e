// Resolving host paths beneath a drive's directory: the kernel's openat2
// with RESOLVE_BENEATH, and where the kernel lacks it (or refuses an absolute
// link, which may still point inside) a walk that opens one component at a
// time without following links and follows each link by hand.
#include "platform/dos/beneath.h"

#include "platform/dos/host_status.h"
#include "platform/dos/state.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dos {
namespace {

// As many links as the kernel follows in one resolution.
constexpr int kMaxLinks = 40;

// The result is the raw system call's, so a failure yields an invalid descriptor with errno left
// for the caller to judge. `how` is zeroed first because openat2 rejects a stray mode or resolve
// bit.
HostDescriptor openat2Beneath(int dirFd, const char* path, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    return HostDescriptor(static_cast<int>(::syscall(SYS_openat2, dirFd, path, &how, sizeof how)));
}

// openat and openat2 fail with ENOENT on an empty path, so the root itself is named ".".
const char* relOrDot(const std::string& rel) {
    return rel.empty() ? "." : rel.c_str();
}

// The directories a walk has entered below the root, closed when it ends.
class Descent {
  public:
    // The root descriptor is borrowed and never closed here; the descriptors handed to enter() are
    // owned.
    explicit Descent(int root) : root_(root) {}

    int current() const { return fds_.empty() ? root_ : fds_.back().get(); }
    bool atRoot() const { return fds_.empty(); }
    void enter(HostDescriptor fd) { fds_.push_back(std::move(fd)); }
    // Must not be called at the root, where there is nothing to pop; walk() tests atRoot() first.
    void leave() { fds_.pop_back(); }
    void clear() { fds_.clear(); }

  private:
    int root_;
    std::vector<HostDescriptor> fds_;
};

// Reads the link through its own O_PATH descriptor, so the name is not looked up a second time.
// Empty on failure, which walk() turns into ELOOP.
std::string readLink(int linkFd) {
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlinkat(linkFd, "", target.data(), target.size());
    if (n < 0) return {};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

HostDescriptor failWith(int error) {
    errno = error;
    return HostDescriptor();
}

} // namespace

// "/a//b/" gives "a" and "b", and "/" gives nothing. "." and ".." are kept as names, for walk() to
// interpret.
std::vector<std::string> splitHostPath(std::string_view path) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && path[i] == '/')
            ++i;
        std::size_t start = i;
        while (i < path.size() && path[i] != '/')
            ++i;
        if (i > start) names.emplace_back(path.substr(start, i - start));
    }
    return names;
}

HostRoot::HostRoot(const std::string& path) {
    fd_.reset(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    HostStatus status;
    if (fd_.valid() && hostStatus(fd_.get(), "", AT_EMPTY_PATH, status)) mountId_ = status.mountId;
    given_ = splitHostPath(path);
    char real[PATH_MAX];
    real_ = ::realpath(path.c_str(), real) ? splitHostPath(real) : given_;
    // Only "/" resolves to no names at all.
    wholeHost_ = real_.empty();
}

HostRoot::~HostRoot() = default;

HostDescriptor HostRoot::open(const std::string& rel, int flags) const {
    if (!fd_.valid()) return failWith(ENOENT);
    flags |= O_CLOEXEC;
    if (wholeHost_) return HostDescriptor(::openat(fd_.get(), relOrDot(rel), flags));
    DosState& s = state();
    if (!s.resolveByWalk) {
        HostDescriptor fd = openat2Beneath(fd_.get(), relOrDot(rel), flags);
        // Other errors, such as ENOENT or EACCES, are the real answer and final. ENOSYS, EPERM and
        // E2BIG are taken to mean that openat2 can't be used here, and later calls then go
        // straight to the walk.
        if (fd.valid() || (errno != ENOSYS && errno != EPERM && errno != E2BIG && errno != EXDEV))
            return fd;
        // EXDEV: an absolute link may still point inside, which the walk sees.
        if (errno != EXDEV) s.resolveByWalk = true;
    }
    return walk(rel, flags);
}

bool HostRoot::stat(const std::string& rel, struct stat& out) const {
    if (wholeHost_ && fd_.valid()) return ::fstatat(fd_.get(), relOrDot(rel), &out, 0) == 0;
    // O_PATH doesn't open the entry for reading, so a FIFO can't block and no read permission on
    // it is needed.
    const HostDescriptor fd = open(rel, O_PATH);
    return fd.valid() && ::fstat(fd.get(), &out) == 0;
}

// Compares whole names: with the root /data/dos, the target /data/dos/A/B gives "A", "B", while
// /data/dosx doesn't match. The root itself gives true with no names. A ".." in the rest is left
// for walk() to check.
bool HostRoot::belowRoot(std::string_view target, std::vector<std::string>& names) const {
    std::vector<std::string> parts = splitHostPath(target);
    for (const auto* root : {&real_, &given_}) {
        if (parts.size() < root->size() || !std::equal(root->begin(), root->end(), parts.begin()))
            continue;
        names.assign(parts.begin() + static_cast<std::ptrdiff_t>(root->size()), parts.end());
        return true;
    }
    return false;
}

HostDescriptor HostRoot::walk(std::string_view rel, int flags) const {
    std::vector<std::string> first = splitHostPath(rel);
    std::deque<std::string> todo(first.begin(), first.end());
    Descent descent(fd_.get());
    int links = 0;
    while (!todo.empty()) {
        std::string name = std::move(todo.front());
        todo.pop_front();
        if (name == ".") continue;
        if (name == "..") {
            // Climbing above the root is refused even if later names would lead back in.
            if (descent.atRoot()) return failWith(EXDEV);
            descent.leave();
            continue;
        }
        HostDescriptor fd(
            ::openat(descent.current(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!fd.valid()) return fd;
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0) return failWith(errno);
        if (S_ISLNK(st.st_mode)) {
            std::string target = readLink(fd.get());
            fd.reset();
            // The fortieth link is still followed; the count covers the whole walk, so links in a
            // circle end here.
            if (++links > kMaxLinks || target.empty()) return failWith(ELOOP);
            std::vector<std::string> names;
            if (target.front() == '/') {
                if (!belowRoot(target, names)) return failWith(EXDEV);
                // The names found are relative to the root, so the walk restarts there.
                descent.clear();
            } else {
                names = splitHostPath(target);
            }
            // The target's names go before those still waiting: with "c" left, a link to "x/y"
            // makes it x, y, c.
            todo.insert(todo.begin(), names.begin(), names.end());
            continue;
        }
        if (!todo.empty()) { // a directory on the way
            if (!S_ISDIR(st.st_mode)) return failWith(ENOTDIR);
            descent.enter(std::move(fd));
            continue;
        }
        fd.reset();
        // The last name, opened as asked; if it became a link meanwhile, that fails.
        return HostDescriptor(::openat(descent.current(), name.c_str(), flags | O_NOFOLLOW));
    }
    // Reached when no name is left to open: an empty path, one ending in "." or "..", or a link to
    // the root.
    return HostDescriptor(::openat(descent.current(), ".", flags));
}

} // namespace dos
