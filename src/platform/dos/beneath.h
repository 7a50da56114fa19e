// A drive's host directory, held open, and the resolution of host paths
// beneath it: a link is followed only while it stays inside the directory,
// so no path of a drive leads out of it, whatever the link's form (absolute,
// "..", chains of links). A drive of the whole host has nothing outside.
#pragma once

#include "platform/dos/host_descriptor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace dos {

class HostRoot {
  public:
    // Opens the directory at `path`; a root that cannot be opened resolves nothing.
    explicit HostRoot(const std::string& path);
    ~HostRoot();
    HostRoot(const HostRoot&) = delete;
    HostRoot& operator=(const HostRoot&) = delete;

    int fd() const { return fd_.get(); }
    // The mount the root lies on (0: not known).
    std::uint64_t mountId() const { return mountId_; }
    // Opens what `rel` (host names below the root joined by '/', "" for the
    // root itself) leads to, with the open flags given. None, with errno set,
    // on failure; EXDEV when it would leave the root.
    HostDescriptor open(const std::string& rel, int flags) const;
    // The status of what `rel` leads to; false with errno set (EXDEV as above).
    bool stat(const std::string& rel, struct stat& out) const;

  private:
    HostDescriptor walk(std::string_view rel, int flags) const;
    // The host names of an absolute link target below the root, or false.
    bool belowRoot(std::string_view target, std::vector<std::string>& names) const;

    HostDescriptor fd_;
    std::uint64_t mountId_ = 0;
    bool wholeHost_ = false;
    // The root's path as given and with its links resolved, as host names.
    std::vector<std::string> given_;
    std::vector<std::string> real_;
};

// Host names of a path, split at '/', empty names dropped.
std::vector<std::string> splitHostPath(std::string_view path);

} // namespace dos
