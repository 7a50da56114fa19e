// Open, read and close (3Dh/3Fh/3Eh): read-only access to regular files.
#include "platform/dos/dos.h"
#include "platform/dos/file_read.h"
#include "platform/dos/host_error.h"
#include "platform/dos/last_directory.h"
#include "platform/dos/paths.h"
#include "platform/dos/state.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {
namespace {

constexpr std::uint8_t kAccessMask = 0x07;
constexpr std::uint8_t kReadAccess = 0x00;
// Buffers of closed files kept for the next ones, so that opening a file
// allocates nothing.
constexpr std::size_t kSpareReaders = 4;

Regs failure(std::uint16_t code) {
    return failedCall(code);
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

OpenFile* fileOf(std::uint16_t handle) {
    auto& files = state().files;
    if (handle >= files.size() || !files[handle]) return nullptr;
    return &*files[handle];
}

// A free DOS handle, growing the table up to the handle count; -1 when full.
int freeHandle() {
    DosState& s = state();
    if (s.files.size() < std::size_t(kFirstFileHandle)) s.files.resize(kFirstFileHandle);
    for (int h = kFirstFileHandle; h < s.handleCount; ++h) {
        if (std::size_t(h) >= s.files.size()) s.files.resize(h + 1);
        if (!s.files[h]) return h;
    }
    return -1;
}

// The file a DOS path names: in the directory a file was last opened in,
// where it can be found there, else by the path's full resolution (which is
// then remembered).
class NamedFile {
  public:
    explicit NamedFile(const char* path) : path_(path) {}

    std::uint16_t find() {
        if (findInLastDirectory(path_, file_)) return 0;
        if (std::uint16_t error = resolve()) return error;
        if (file_.entry && !(file_.entry->info.attributes & ATTR_DIRECTORY))
            rememberDirectory(path_, resolved_);
        return 0;
    }
    const FileInDirectory& file() const { return file_; }
    // The full resolution, for what only it tells (the host path).
    const ResolvedPath* resolved() {
        if (!full_ && resolve() != 0) return nullptr;
        return &resolved_;
    }

  private:
    std::uint16_t resolve() {
        ParsedPath parsed;
        if (parsePath(path_, parsed) != 0) return ERROR_PATH_NOT_FOUND;
        if (parsed.components.empty() || parsed.trailingSeparator) return ERROR_ACCESS_DENIED;
        if (std::uint16_t error = resolvePath(parsed, resolved_)) return error;
        full_ = true;
        file_ = FileInDirectory{resolved_.parent, resolved_.entry, resolved_.parentId};
        return 0;
    }

    const char* path_;
    FileInDirectory file_;
    ResolvedPath resolved_;
    bool full_ = false;
};

// Opens the file: by name in its directory, held open by the listing cache,
// where the entry is no link (a link is followed beneath the drive's root);
// by its path from the root otherwise, and when the entry turned into a link
// since its directory was read.
HostDescriptor openEntry(NamedFile& named) {
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
    const FileInDirectory& file = named.file();
    const int dirFd = state().cache.directoryFd(file.parentId, file.parent);
    if (dirFd >= 0 && !file.entry->info.hostLink) {
        HostDescriptor fd(
            ::openat(dirFd, file.entry->host.c_str(), flags | O_NOFOLLOW | O_CLOEXEC));
        if (fd.valid() || errno != ELOOP) return fd;
    }
    const ResolvedPath* resolved = named.resolved();
    if (!resolved) {
        errno = ENOENT;
        return HostDescriptor();
    }
    const DirPlace place = resolved->place();
    return place.root->open(place.rel, flags);
}

// Whether the named entry may be opened: 0, or the DOS error (the hook's
// host reason noted).
std::uint16_t refusal(NamedFile& named) {
    const Entry* entry = named.file().entry;
    // Directories, FIFOs, sockets and devices are not opened, not even to
    // look at them: nothing may block, and opening a device may do something.
    // (A link that leads nowhere in the drive is a system entry too; its open
    // fails as a missing file's.)
    if (!entry || (entry->info.attributes & ATTR_DIRECTORY)) return ERROR_ACCESS_DENIED;
    if ((entry->info.attributes & ATTR_SYSTEM) && !entry->info.hostLink) return ERROR_ACCESS_DENIED;
    const DosState& s = state();
    if (s.failOpenSuffix) {
        const ResolvedPath* resolved = named.resolved();
        if (!resolved) return ERROR_ACCESS_DENIED;
        if (endsWith(resolved->hostPath(), *s.failOpenSuffix)) {
            noteHostError(s.failOpenError);
            return openErrorCode(s.failOpenError);
        }
    }
    return 0;
}

// The directory of the named file held open for other threads: one copy of
// the listing cache's descriptor per directory listing, kept while the walk
// opens its files.
std::shared_ptr<const SharedDirectory> sharedDirectory(const FileInDirectory& file, int dirFd) {
    SharedDirectoryKey& kept = state().sharedDirectory;
    if (kept.directory && kept.id == file.parentId && kept.listing == file.parent &&
        kept.fd == dirFd)
        return kept.directory;
    const int copy = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    kept = SharedDirectoryKey{file.parentId, file.parent, dirFd,
                              std::make_shared<const SharedDirectory>(copy)};
    return kept.directory;
}

} // namespace

std::uint16_t openErrorCode(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case EXDEV: return ERROR_FILE_NOT_FOUND; // a link out of the drive leads nowhere in it
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    default: return ERROR_ACCESS_DENIED;
    }
}

Regs prepareOpen(const char* path, PreparedOpen& out) {
    clearNotedHostError();
    DosState& s = state();
    const DirCache::Moment moment(s.cache);
    NamedFile named(path);
    if (std::uint16_t error = named.find()) return failure(error);
    if (std::uint16_t error = refusal(named)) return failure(error);
    ++s.calls.opens;
    // A spent open is used again: a file prepared costs no allocation.
    if (!out.impl()) out = PreparedOpen(std::make_unique<PreparedOpen::Impl>());
    PreparedOpen::Impl* impl = out.impl();
    impl->reset();
    impl->readLimit = s.failReadsAfter;
    // Where the entry is no link, the worker opens it by name in its
    // directory; otherwise it is opened here, beneath the drive's root.
    const FileInDirectory& file = named.file();
    const int dirFd = s.cache.directoryFd(file.parentId, file.parent);
    if (dirFd >= 0 && !file.entry->info.hostLink) impl->directory = sharedDirectory(file, dirFd);
    if (impl->directory) {
        impl->directoryFd = impl->directory->fd.get();
        impl->name.assign(file.entry->host.view());
        impl->regularOnly = regularOnlyOpens();
    } else {
        impl->fd = openEntry(named);
        if (!impl->fd.valid()) {
            const int error = errno;
            noteHostError(error);
            impl->reset();
            return failure(openErrorCode(error));
        }
    }
    return Regs{};
}

Regs openFile(const char* path, std::uint8_t mode) {
    clearNotedHostError();
    if ((mode & kAccessMask) != kReadAccess) return failure(ERROR_ACCESS_DENIED);
    DosState& s = state();
    const DirCache::Moment moment(s.cache);
    NamedFile named(path);
    if (std::uint16_t error = named.find()) return failure(error);
    if (std::uint16_t error = refusal(named)) return failure(error);
    int handle = freeHandle();
    if (handle < 0) return failure(ERROR_TOO_MANY_OPEN_FILES);

    ++s.calls.opens;
    HostDescriptor fd = openEntry(named);
    if (!fd.valid()) {
        const int error = errno;
        noteHostError(error);
        return failure(openErrorCode(error));
    }
    struct stat st {};
    ++s.calls.stats;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) // replaced meanwhile
        return failure(ERROR_ACCESS_DENIED);
    OpenFile& file = s.files[handle].emplace();
    file.fd = std::move(fd);
    if (!s.spareReaders.empty()) {
        file.ahead = std::move(s.spareReaders.back());
        s.spareReaders.pop_back();
    }
    file.ahead.start(file.fd.get(), static_cast<std::uint64_t>(st.st_size));
    return Regs{static_cast<std::uint16_t>(handle), 0, 0, 0, false};
}

long long readOpenFile(OpenFile& file, long long limit, char* out, std::size_t count,
                       int& hostError) {
    std::size_t wanted = count;
    if (limit >= 0) {
        const auto last = static_cast<std::uint64_t>(limit);
        if (file.position >= last) {
            hostError = EIO;
            return -1;
        }
        wanted = std::min<std::uint64_t>(wanted, last - file.position);
    }
    const long long got = file.ahead.read(out, wanted);
    if (got < 0) {
        hostError = errno;
        return -1;
    }
    file.position += static_cast<std::uint64_t>(got);
    return got;
}

long long viewOpenFile(OpenFile& file, long long limit, const char*& out, std::size_t count,
                       std::size_t keep, int& hostError) {
    std::size_t wanted = count;
    if (limit >= 0) {
        const auto last = static_cast<std::uint64_t>(limit);
        if (file.position >= last) {
            file.ahead.view(out, 0, keep); // only where the kept bytes end
            hostError = EIO;
            return -1;
        }
        wanted = std::min<std::uint64_t>(wanted, last - file.position);
    }
    const long long got = file.ahead.view(out, wanted, keep);
    if (got < 0) {
        hostError = errno;
        return -1;
    }
    file.position += static_cast<std::uint64_t>(got);
    return got;
}

Regs readFileHeld(std::uint16_t handle, std::uint16_t count, std::uint16_t keep,
                  const unsigned char*& bytes) {
    clearNotedHostError();
    OpenFile* file = fileOf(handle);
    if (!file) return failure(ERROR_INVALID_HANDLE);
    if (count == 0) return Regs{};
    DosState& s = state();
    int hostError = 0;
    const char* at = nullptr;
    const long long got = viewOpenFile(*file, s.failReadsAfter, at, count, keep, hostError);
    s.calls.reads += file->ahead.takeHostReads();
    if (at) bytes = reinterpret_cast<const unsigned char*>(at);
    if (got < 0) {
        noteHostError(hostError);
        return failure(ERROR_ACCESS_DENIED);
    }
    s.bytesRead += static_cast<std::uint64_t>(got);
    return Regs{static_cast<std::uint16_t>(got), 0, 0, 0, false};
}

Regs readFile(std::uint16_t handle, void* buffer, std::uint16_t count) {
    clearNotedHostError();
    OpenFile* file = fileOf(handle);
    if (!file) return failure(ERROR_INVALID_HANDLE);
    if (count == 0) return Regs{};
    if (!buffer) return failure(ERROR_ACCESS_DENIED);

    DosState& s = state();
    int hostError = 0;
    const long long got =
        readOpenFile(*file, s.failReadsAfter, static_cast<char*>(buffer), count, hostError);
    s.calls.reads += file->ahead.takeHostReads();
    if (got < 0) {
        noteHostError(hostError);
        return failure(ERROR_ACCESS_DENIED);
    }
    s.bytesRead += static_cast<std::uint64_t>(got);
    return Regs{static_cast<std::uint16_t>(got), 0, 0, 0, false};
}

Regs closeFile(std::uint16_t handle) {
    clearNotedHostError();
    OpenFile* file = fileOf(handle);
    if (!file) return failure(ERROR_INVALID_HANDLE);
    file->fd.reset();
    DosState& s = state();
    if (s.spareReaders.size() < kSpareReaders) s.spareReaders.push_back(std::move(file->ahead));
    s.files[handle].reset();
    return Regs{};
}

void closeAllFiles() {
    for (auto& f : state().files) {
        f.reset();
    }
}

int setHandleCount(int count) {
    DosState& s = state();
    s.handleCount = std::clamp(count, kDefaultHandleCount, kMaxHandleCount);
    return s.handleCount;
}

} // namespace dos
