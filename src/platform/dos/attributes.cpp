// Attribute bits, size and time stamps of host entries.
#include "platform/dos/attributes.h"

#include "platform/dos/beneath.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/host_status.h"
#include "platform/dos/write_access.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace dos {
namespace {

// File system types whose directories are kernel views, not user data.
bool isPseudoTypeName(std::string_view type) {
    static constexpr std::string_view names[] = {
        "proc",      "sysfs",       "devtmpfs", "devpts",    "cgroup",     "cgroup2", "debugfs",
        "tracefs",   "securityfs",  "pstore",   "bpf",       "configfs",   "fusectl", "mqueue",
        "hugetlbfs", "binfmt_misc", "efivarfs", "selinuxfs", "rpc_pipefs", "nsfs",    "autofs"};
    for (auto n : names)
        if (type == n) return true;
    return false;
}

// The same, by the magic number statfs reports (used when the mount table is
// not readable). tmpfs is left out: devtmpfs shares its number with /tmp.
bool isPseudoMagic(long magic) {
    static constexpr unsigned long magics[] = {
        0x9fa0,     // proc
        0x62656572, // sysfs
        0x1cd1,     // devpts
        0x27e0eb,   // cgroup
        0x63677270, // cgroup2
        0x64626720, // debugfs
        0x74726163, // tracefs
        0x73636673, // securityfs
        0x6165676c, // pstore
        0xcafe4a11, // bpf
        0x62656570, // configfs
        0x65735543, // fusectl
        0x19800202, // mqueue
        0x958458f6, // hugetlbfs
        0x42494e4d, // binfmt_misc
        0xde5e81e4, // efivarfs
        0xf97cff8c, // selinuxfs
        0x6e736673, // nsfs
    };
    for (auto m : magics)
        if (static_cast<unsigned long>(magic) == m) return true;
    return false;
}

std::uint32_t dosSize(const struct stat& st) {
    if (!S_ISREG(st.st_mode) || st.st_size < 0) return 0;
    return st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
}

// Whether the effective user may write an entry: from its status where that
// tells, else by asking the host. A link, and a mount point (another file
// system), are asked about: their status is not that of the directory's
// file system.
bool mayWrite(const ParentInfo& parent, const char* name, const struct stat& own, bool immutable,
              bool otherFileSystem) {
    if (parent.write && !S_ISLNK(own.st_mode) && !otherFileSystem) {
        const WriteAccess::Answer a = parent.write->of(own, immutable);
        if (a != WriteAccess::Answer::AskHost) return a == WriteAccess::Answer::Yes;
    }
    ++hostCalls().accesses;
    return ::faccessat(parent.fd, name, W_OK, AT_EACCESS) == 0;
}

} // namespace

int MountTable::lookup(dev_t device) {
    if (!loaded_) load();
    auto it = devices_.find(device);
    if (it == devices_.end() && reloadedFor_.insert(device).second) {
        load();
        it = devices_.find(device);
    }
    return it == devices_.end() ? -1 : (it->second ? 1 : 0);
}

void MountTable::clear() {
    loaded_ = false;
    devices_.clear();
    reloadedFor_.clear();
}

void MountTable::load() {
    loaded_ = true;
    devices_.clear();
    FILE* f = std::fopen("/proc/self/mountinfo", "re");
    if (!f) return;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        // id parent major:minor root mount-point options ... - type source ...
        unsigned major = 0, minor = 0;
        if (std::sscanf(line, "%*u %*u %u:%u", &major, &minor) != 2) continue;
        const char* sep = std::strstr(line, " - ");
        char type[64] = {};
        if (!sep || std::sscanf(sep + 3, "%63s", type) != 1) continue;
        devices_[makedev(major, minor)] = isPseudoTypeName(type);
    }
    std::fclose(f);
}

bool isPseudoFileSystem(const char* path, dev_t device, MountTable& mounts) {
    int known = mounts.lookup(device);
    if (known >= 0) return known == 1;
    struct statfs fs {};
    return ::statfs(path, &fs) == 0 && isPseudoMagic(static_cast<long>(fs.f_type));
}

void dosTimeDate(std::int64_t seconds, std::uint16_t& time, std::uint16_t& date) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) {
        time = 0;
        date = (1 << 5) | 1; // 1980-01-01
        return;
    }
    if (tm.tm_year > 207) {
        time = (23 << 11) | (59 << 5) | 29;
        date = std::uint16_t((127 << 9) | (12 << 5) | 31);
        return;
    }
    time = std::uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    date = std::uint16_t(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

bool readEntryInfo(const ParentInfo& parent, std::string_view name, MountTable& mounts,
                   EntryInfo& out) {
    std::string n(name);
    HostStatus own;
    if (!hostStatus(parent.fd, n.c_str(), AT_SYMLINK_NOFOLLOW, own)) return false;
    const struct stat& link = own.st;
    const bool immutable = own.immutable;
    struct stat st = link;
    bool isLink = S_ISLNK(link.st_mode);
    hostCalls().stats += isLink ? 2 : 1;
    bool broken = false;
    if (isLink) {
        std::string rel = parent.rel.empty() ? n : parent.rel + "/" + n;
        broken = !parent.root || !parent.root->stat(rel, st);
        if (broken) st = link;
    }

    out = EntryInfo{};
    if (S_ISDIR(st.st_mode)) {
        out.attributes |= ATTR_DIRECTORY;
        // A link to a directory is a system entry, and so is a directory of
        // a kernel pseudo file system: the tree walk never goes there.
        bool mountPoint = st.st_dev != parent.device;
        bool pseudo = parent.pseudo;
        if (!isLink && mountPoint && !pseudo) {
            std::string path = parent.path == "/" ? "/" + n : parent.path + "/" + n;
            pseudo = isPseudoFileSystem(path.c_str(), st.st_dev, mounts);
        }
        if (isLink || pseudo) out.attributes |= ATTR_SYSTEM;
    } else if (!S_ISREG(st.st_mode)) {
        out.attributes |= ATTR_SYSTEM; // FIFO, socket, device, broken or outside link
    }
    // Read-only: the effective user may not write it. Root may write nearly
    // everything, so it sees this bit only on read-only mounts and the like.
    // A link that leads nowhere in the drive has nothing to write.
    if (broken || !mayWrite(parent, n.c_str(), link, immutable, st.st_dev != parent.device))
        out.attributes |= ATTR_READONLY;
    out.hostLink = isLink;
    if (!name.empty() && name.front() == '.') out.attributes |= ATTR_HIDDEN;
    out.size = dosSize(st);
    dosTimeDate(st.st_mtim.tv_sec, out.time, out.date);
    return true;
}

} // namespace dos
