/*
 * Builds the host-side files and environment a harness runs on, all hung off one lazily created
 * directory. The first call that needs that directory drops root, makes it and registers its
 * removal; later calls reuse the stored name. The file and link helpers take full host paths, so
 * callers go through path() first, which triggers that setup. A failed step ends in abort(), which
 * skips exit handlers and leaves the directory behind.
 */
#include "scratch.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scratch {
namespace {

[[noreturn]] void fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "scratch: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
    std::abort();
}

void removeAtExit() {
    std::error_code ignored;
    std::filesystem::remove_all(directory(), ignored); // removes links, never their targets
}

// A harness builds trees with links in them and fuzzes what reads them: as
// root it becomes nobody first, so that nothing it does can reach beyond
// what an ordinary user may change.
void becomeOrdinaryUser() {
    if (::geteuid() != 0) return;
    constexpr uid_t nobody = 65534;
    // Groups go before the user id, since giving up root first would remove the right to change
    // them.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
        ::setresuid(nobody, nobody, nobody) != 0)
        fail("setresuid", "nobody");
}

} // namespace

const std::string& directory() {
    static const std::string dir = [] {
        becomeOrdinaryUser();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qor-fuzz-XXXXXX";
        // mkdtemp replaces the X's in place, so pattern then holds the real name.
        if (!::mkdtemp(pattern.data())) fail("mkdtemp", pattern);
        return pattern;
    }();
    // Registered after dir is built, so the handler runs before dir is destroyed and can still
    // read it.
    static const bool registered = std::atexit(removeAtExit) == 0;
    (void)registered;
    return dir;
}

std::string path(std::string_view relative) {
    return directory() + "/" + std::string(relative);
}

void writeFile(const std::string& hostPath, std::string_view bytes) {
    const int fd = ::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("open", hostPath);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may be partial: if 6 of 10 bytes go out, the next pass sends the last 4.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail("write", hostPath);
        done += std::size_t(n);
    }
    ::close(fd);
}

void makeDir(const std::string& hostPath) {
    if (::mkdir(hostPath.c_str(), 0755) != 0 && errno != EEXIST) fail("mkdir", hostPath);
}

void makeLink(const std::string& target, const std::string& hostPath) {
    if (::symlink(target.c_str(), hostPath.c_str()) != 0) fail("symlink", hostPath);
}

void setEnv(const char* name, const std::string& value) {
    if (::setenv(name, value.c_str(), 1) != 0) fail("setenv", name);
}

} // namespace scratch
