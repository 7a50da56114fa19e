// The floor for a tree search: about the least a search of the same listings
// can cost on this host. It walks with getdents64 and, per listing, does
// openat, reads of 128 KB with memchr for the first byte of the text (a hit
// ends the listing), close. The reads land half a page into a page: a copy
// out of the page cache into a buffer at the same offset within its page as
// the cached page (a malloc'ed buffer starts 16 bytes past a page start) runs
// several times slower on some CPUs, and a floor must not pay for that. The same listings as the
// program's tree search: names ending in ".LST" in any case, nothing whose name starts with '.', no
// links followed. Case is matched.
//
//   floor_scan DIR TEXT [--names]
//
// Prints with --names a line "hit=PATH" per listing with a hit, and then
// "cpu=S hits=N opens=N reads=N listings=N".
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kReadBytes = 128 * 1024;

struct Scan {
    std::string text;
    bool names = false;
    long hits = 0, opens = 0, reads = 0, listings = 0;
    char* buffer = nullptr; // kReadBytes + the text, half a page into a page
};

constexpr std::size_t kPage = 4096;
constexpr std::size_t kBufferOffset = kPage / 2;

bool isListingName(const char* name) {
    const std::size_t n = std::strlen(name);
    return n > 4 && strcasecmp(name + n - 4, ".lst") == 0;
}

// The text in the open file: reads of 128 KB, keeping the last bytes of a read
// before the next so that a hit across two reads is found.
bool fileHolds(int fd, Scan& s) {
    const std::size_t keep = s.text.size() - 1;
    const char first = s.text[0];
    std::size_t held = 0;
    for (;;) {
        ++s.reads;
        const ssize_t n = ::read(fd, s.buffer + held, kReadBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        const char* p = s.buffer;
        const char* end = p + held + std::size_t(n);
        while (const void* q = std::memchr(p, first, std::size_t(end - p))) {
            p = static_cast<const char*>(q);
            if (std::size_t(end - p) < s.text.size()) break;
            if (std::memcmp(p, s.text.data(), s.text.size()) == 0) return true;
            ++p;
        }
        held = std::min<std::size_t>(keep, held + std::size_t(n));
        std::memmove(s.buffer, end - held, held);
    }
}

void walk(int dirFd, const std::string& path, Scan& s) {
    alignas(8) char entries[32 * 1024];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, dirFd, entries, sizeof entries);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            // The kernel's records have the layout of glibc's dirent64.
            const char* record = entries + at;
            unsigned short length = 0;
            unsigned char type = 0;
            std::memcpy(&length, record + offsetof(dirent64, d_reclen), sizeof length);
            std::memcpy(&type, record + offsetof(dirent64, d_type), sizeof type);
            const char* name = record + offsetof(dirent64, d_name);
            at += length;
            if (name[0] == '.') continue; // hidden, and "." and ".."
            if (type == DT_UNKNOWN) {
                struct stat st {};
                if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_DIR) {
                const int sub = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (sub < 0) continue;
                walk(sub, path + "/" + name, s);
                ::close(sub);
            } else if (type == DT_REG && isListingName(name)) {
                ++s.listings;
                ++s.opens;
                const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC);
                if (fd < 0) continue;
                if (fileHolds(fd, s)) {
                    ++s.hits;
                    if (s.names) std::printf("hit=%s/%s\n", path.c_str(), name);
                }
                ::close(fd);
            }
        }
    }
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const bool names = argc == 4 && std::string(argv[3]) == "--names";
    if ((argc != 3 && !names) || argv[2][0] == '\0') {
        std::fprintf(stderr, "usage: floor_scan DIR TEXT [--names]\n");
        return 2;
    }
    Scan s;
    s.text = argv[2];
    s.names = names;
    // The buffer's start lies kBufferOffset bytes past a page start.
    std::vector<char> storage(kBufferOffset + kReadBytes + s.text.size() + kPage);
    const auto base = reinterpret_cast<std::uintptr_t>(storage.data());
    s.buffer = storage.data() + ((kPage - base % kPage) % kPage) + kBufferOffset;
    std::string root = argv[1];
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "floor_scan: cannot open %s: %s\n", root.c_str(),
                     std::strerror(errno));
        return 1;
    }
    walk(fd, root, s);
    ::close(fd);
    // With --names the hit lines come first; the summary is the last line.
    std::printf("cpu=%.6f hits=%ld opens=%ld reads=%ld listings=%ld\n", cpuSeconds(), s.hits,
                s.opens, s.reads, s.listings);
    return 0;
}
