// Brings a tree's files into the page cache or out of it and tells how much
// of them is there, so that a benchmark can show its runs were warm or cold.
//
//   page_cache warm DIR    reads every regular file once
//   page_cache evict DIR   drops every regular file's pages from the cache
//                          (written back first), then prints as check does
//   page_cache check DIR   prints "resident=BYTES total=BYTES files=N"
//
// Evicting needs no privilege: posix_fadvise(POSIX_FADV_DONTNEED) drops the
// clean pages of each file. Directories and inodes stay cached, as they do
// for a user who searches a tree again after its listings were pushed out.
//
// Nothing whose name starts with '.' is looked at, and no link is followed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Mode { Warm, Evict, Check };
Mode mode = Mode::Warm;
unsigned long long residentBytes = 0, totalBytes = 0, files = 0;
std::vector<char> buffer(1 << 20);

void warm(int fd) {
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
}

// Resident bytes of the open file by mincore over a mapping of it, a window at
// a time so that a file of many gigabytes maps fine.
void check(int fd, off_t size) {
    const long page = ::sysconf(_SC_PAGESIZE);
    constexpr off_t kWindow = off_t(1) << 30;
    std::vector<unsigned char> pages(std::size_t(kWindow / page));
    for (off_t at = 0; at < size; at += kWindow) {
        const std::size_t length = std::size_t(std::min(kWindow, size - at));
        void* map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, at);
        if (map == MAP_FAILED) return;
        if (::mincore(map, length, pages.data()) == 0) {
            const std::size_t count = (length + std::size_t(page) - 1) / std::size_t(page);
            for (std::size_t i = 0; i < count; ++i)
                if (pages[i] & 1)
                    residentBytes +=
                        std::min<std::size_t>(std::size_t(page), length - i * std::size_t(page));
        }
        ::munmap(map, length);
    }
}

int visit(const char* path, const struct stat* st, int type, FTW* ftw) {
    const char* name = path + ftw->base;
    if (ftw->level > 0 && name[0] == '.') return type == FTW_D ? FTW_SKIP_SUBTREE : FTW_CONTINUE;
    if (type != FTW_F || !S_ISREG(st->st_mode)) return FTW_CONTINUE;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FTW_CONTINUE;
    ++files;
    totalBytes += std::uint64_t(st->st_size);
    if (mode == Mode::Warm) {
        warm(fd);
    } else {
        if (mode == Mode::Evict) {
            ::fdatasync(fd); // dirty pages cannot be dropped
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        }
        check(fd, st->st_size);
    }
    ::close(fd);
    return FTW_CONTINUE;
}

} // namespace

int main(int argc, char** argv) {
    const std::string name = argc == 3 ? argv[1] : "";
    if (name != "warm" && name != "evict" && name != "check") {
        std::fprintf(stderr, "usage: page_cache warm|evict|check DIR\n");
        return 2;
    }
    mode = name == "warm" ? Mode::Warm : name == "evict" ? Mode::Evict : Mode::Check;
    if (::nftw(argv[2], visit, 64, FTW_PHYS | FTW_ACTIONRETVAL) != 0) {
        std::fprintf(stderr, "page_cache: cannot walk %s: %s\n", argv[2], std::strerror(errno));
        return 1;
    }
    std::printf("resident=%llu total=%llu files=%llu\n", residentBytes, totalBytes, files);
    return 0;
}
