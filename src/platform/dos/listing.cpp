// Reading a host directory into a listing, and looking names up in it.
#include "platform/dos/listing.h"

#include "platform/dos/dir_watch.h"
#include "platform/dos/dircache.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/host_error.h"
#include "platform/dos/host_status.h"
#include "platform/dos/write_access.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

// The names of a listing's entries, as its index reads them.
class NamesOfListing final : public NamesOfEntries {
  public:
    explicit NamesOfListing(const std::vector<Entry>& entries) : entries_(entries) {}
    std::string_view longOem(std::uint32_t entry) const override {
        return entries_[entry].longOem();
    }
    std::string shortName(std::uint32_t entry) const override {
        return entries_[entry].shortName();
    }

  private:
    const std::vector<Entry>& entries_;
};

} // namespace

const Entry* Listing::find(std::string_view component) const {
    std::uint32_t i = names_.find(component, NamesOfListing(entries));
    return i == DirectoryNames::kNone ? nullptr : &entries[i];
}

const Entry* Listing::findHost(std::string_view hostName) const {
    auto it = std::lower_bound(entries.begin(), entries.end(), hostName,
                               [](const Entry& e, std::string_view name) { return e.host < name; });
    return it != entries.end() && it->host == hostName ? &*it : nullptr;
}

std::string Entry::shortName() const {
    return shortNameOf(fcb);
}

void Entry::setNames(const std::string& shortName, std::string longOem) {
    setShortName(shortName);
    setLongOem(std::move(longOem));
}

void Entry::setShortName(const std::string& shortName) {
    fcb = fcbName(shortName);
}

void Entry::setLongOem(std::string longOem) {
    if (longOem == host)
        longOem_.reset();
    else
        longOem_ = std::make_unique<std::string>(std::move(longOem));
}

namespace {

// A listing's entries as they are named: the names go into the entries.
class NamingListing final : public NamedEntries {
  public:
    explicit NamingListing(std::vector<Entry>& entries) : entries_(entries) {}
    std::uint32_t count() const override { return std::uint32_t(entries_.size()); }
    std::string_view host(std::uint32_t entry) const override { return entries_[entry].host; }
    std::string_view longOem(std::uint32_t entry) const override {
        return entries_[entry].longOem();
    }
    std::string shortName(std::uint32_t entry) const override {
        return entries_[entry].shortName();
    }
    void giveLongOem(std::uint32_t entry, std::string name) override {
        entries_[entry].setLongOem(std::move(name));
    }
    void giveShortName(std::uint32_t entry, const std::string& name) override {
        entries_[entry].setShortName(name);
    }

  private:
    std::vector<Entry>& entries_;
};

} // namespace

void Listing::nameEntries() {
    NamingListing naming(entries);
    names_.assign(naming);
}

namespace {

// A directory stream that owns the descriptor it was opened on.
struct DirStream {
    explicit DirStream(HostDescriptor& fd) : dir(::fdopendir(fd.get())) {
        if (dir) fd.release();
    }
    ~DirStream() {
        if (dir) ::closedir(dir);
    }
    DirStream(const DirStream&) = delete;
    DirStream& operator=(const DirStream&) = delete;
    DIR* dir;
};

std::uint16_t notRead(int error) {
    noteHostError(error);
    return ERROR_PATH_NOT_FOUND;
}

} // namespace

HostDescriptor openDirectory(const DirPlace& place) {
    ++hostCalls().opens;
    return place.root->open(place.rel, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
}

std::uint16_t readListing(const DirPlace& place, MountTable& mounts, Listing& out,
                          KeptDirectory* kept) {
    HostDescriptor fd = openDirectory(place);
    if (!fd.valid()) return notRead(errno);
    ++hostCalls().stats;
    HostStatus status;
    if (!hostStatus(fd.get(), "", AT_EMPTY_PATH, status)) return notRead(errno);
    const struct stat& self = status.st;
    // The watch comes before the entries are read: a change while they are
    // read shows as one. The directory is held open only on the mount of the
    // drive's root, which the drive holds anyway: no other mount is kept
    // from being unmounted.
    HostDescriptor keptFd;
    if (kept) {
        if (status.mountId != 0 && status.mountId == place.root->mountId())
            keptFd.reset(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
        kept->watchId =
            kept->watch ? kept->watch->add(fd.get(), kept->events, kept->watchesDetails) : -1;
    }
    const DirStream stream(fd);
    DIR* dir = stream.dir;
    if (!dir) return notRead(errno);
    struct Named {
        std::string name;
        unsigned char type;
        bool operator<(const Named& o) const { return name < o.name; }
    };
    std::vector<Named> names;
    while (dirent* d = ::readdir(dir)) {
        std::string_view name = d->d_name;
        if (name != "." && name != "..") names.push_back(Named{std::string(name), d->d_type});
    }
    std::sort(names.begin(), names.end());

    ParentInfo parent;
    parent.path = place.hostDir;
    parent.fd = ::dirfd(dir);
    parent.device = self.st_dev;
    parent.pseudo = isPseudoFileSystem(place.hostDir.c_str(), self.st_dev, mounts);
    parent.root = place.root.get();
    parent.rel = place.rel;
    const WriteAccess write(parent.fd);
    parent.write = &write;

    out.hostDir = place.hostDir;
    out.entries.clear();
    out.entries.reserve(names.size());
    out.self = EntryInfo{};
    out.self.attributes = ATTR_DIRECTORY;
    out.device = self.st_dev;
    out.pseudo = parent.pseudo;
    dosTimeDate(self.st_mtim.tv_sec, out.self.time, out.self.date);

    // A regular file on a local file system is known by its kind from the
    // directory itself: its status waits for a find that wants it. One entry
    // is always asked about, since only an answer tells whether the user may
    // search the directory at all.
    bool searchable = false;
    for (auto& [name, type] : names) {
        Entry e;
        if (searchable && type == DT_REG && !parent.pseudo) {
            e.info.detailed = false;
            if (name.front() == '.') e.info.attributes = ATTR_HIDDEN;
        } else if (!readEntryInfo(parent, name, mounts, e.info)) {
            // The user may list the directory but not search it: its names
            // lead nowhere, so it cannot be read as a directory of DOS.
            if (errno == EACCES) return notRead(EACCES);
            continue; // vanished meanwhile
        } else {
            searchable = true;
        }
        e.host = std::move(name);
        out.entries.push_back(std::move(e));
    }
    // The names read are in the entries now: their room goes before the
    // naming takes its own (a directory of a million entries).
    std::vector<Named>().swap(names);
    out.nameEntries();
    if (kept) {
        kept->fd = std::move(keptFd);
        kept->self = self;
    }
    return 0;
}

} // namespace dos
