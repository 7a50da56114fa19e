// The end of a process that watches directories: the host's release of the
// watches is left to a helper that holds nothing else, lives until the
// process has ended and then ends itself.
#include "fixture/fixture.h"
#include "platform/dos/dir_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, std::size_t(n));
    }
    return text;
}

// What the descriptors of a process are, sorted: "pipe" for any pipe.
std::string descriptorsOf(const std::string& pid) {
    const std::string fds = "/proc/" + pid + "/fd";
    std::vector<std::string> kinds;
    if (DIR* d = ::opendir(fds.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            char target[256];
            const ssize_t n =
                ::readlink((fds + "/" + e->d_name).c_str(), target, sizeof target - 1);
            if (n < 0) continue;
            const std::string what(target, std::size_t(n));
            kinds.push_back(what.rfind("pipe:", 0) == 0 ? "pipe" : what);
        }
        ::closedir(d);
    }
    std::sort(kinds.begin(), kinds.end());
    std::string text;
    for (const std::string& k : kinds)
        text += (text.empty() ? "" : " ") + k;
    return text;
}

// The processes whose parent is `parent`, by their status in /proc.
std::string childrenOf(pid_t parent) {
    std::string found;
    DIR* d = ::opendir("/proc");
    if (!d) return found;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
        std::FILE* f = std::fopen(("/proc/" + std::string(e->d_name) + "/stat").c_str(), "re");
        if (!f) continue;
        char line[512] = {};
        const bool read = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        // The parent follows the name in parentheses, which may hold anything.
        const char* close = read ? std::strrchr(line, ')') : nullptr;
        char state = 0;
        int ppid = 0;
        if (close && std::sscanf(close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            found += (found.empty() ? "" : " ") + std::string(e->d_name);
    }
    ::closedir(d);
    return found;
}

// In the process: a directory watched, the end handed on, and what the
// helper is while the process still runs.
std::string endWatching(const std::string& directory) {
    dos::DirWatch watch;
    bool details = false;
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (watch.add(fd, dos::DirWatch::Events::Names, details) < 0) return "no watch";
    ::close(fd);
    watch.endInBackground();
    siginfo_t ended{};
    if (::waitid(P_ALL, 0, &ended, WEXITED | WNOHANG | WNOWAIT) != 0) return "no helper";
    if (ended.si_pid != 0) return "the helper ended before the process";
    const std::string children = childrenOf(::getpid());
    if (children.empty() || children.find(' ') != std::string::npos) return "children: " + children;
    // The helper closes what it does not hold while this process goes on:
    // what it holds once it waits.
    const std::string wanted = "anon_inode:inotify pipe";
    std::string holds = descriptorsOf(children);
    for (int tries = 0; holds != wanted && tries < 5000; ++tries) {
        ::usleep(1000);
        holds = descriptorsOf(children);
    }
    return "helper holds: " + holds;
}

// In a harness that adopts the helper once the process has ended: what the
// process saw, how it ended, how the helper ended, and whether anything else
// was left.
std::string runAndAdopt(const std::string& directory) {
    ::alarm(10);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    int seen[2];
    if (::pipe(seen) != 0) return "no pipe";
    const pid_t process = ::fork();
    if (process == 0) {
        ::close(seen[0]);
        const std::string text = endWatching(directory);
        const bool written = ::write(seen[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(seen[1]);
    // The end of this read needs every copy of the pipe closed: the helper
    // must not keep the process's descriptors.
    std::string result = readAll(seen[0]);
    int status = 0;
    ::waitpid(process, &status, 0);
    result += "; process " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    const pid_t helper = ::waitpid(-1, &status, 0);
    result += helper > 0 && WIFEXITED(status) ? "; helper " + std::to_string(WEXITSTATUS(status))
                                              : "; no helper ended";
    result += ::waitpid(-1, &status, 0) < 0 && errno == ECHILD ? "" : "; more left";
    return result;
}

TEST(WatchEnd, TheHelperHoldsOnlyTheWatchesAndEndsAfterTheProcess) {
    const fixture::TempDir dir;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t harness = ::fork();
    if (harness == 0) {
        ::close(report[0]);
        const std::string text = runAndAdopt(dir.path());
        const bool written = ::write(report[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(report[1]);
    const std::string text = readAll(report[0]);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(harness, &status, 0), harness);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the harness did not end in time";
    EXPECT_EQ(text, "helper holds: anon_inode:inotify pipe; process 0; helper 0");
}

} // namespace
