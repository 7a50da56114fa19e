// One directory of very many listings: what the program's start there costs
// (the main window with its directory and listing lists filled, as at the
// start of the program) and what a tree search over it costs, in wall time
// and in peak memory, with the memory per entry.
//
//   wide_directory DIR [COUNT]     COUNT listings (default 1,000,000) of a
//                                  few bytes each, made in DIR when it holds
//                                  fewer; DIR is kept for the next run
//
// The peak is the process's peak resident size (getrusage); the memory per
// entry is the peak above the one before the start, divided by the count.
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "services/program.h"
#include "services/windows.h"
#include "shell/directory_lists.h"
#include "shell/long_name_state.h"
#include "shell/long_names.h"
#include "shell/main_window.h"
#include "shell/search_command.h"
#include "shell/shell_state.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long entriesIn(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return -1;
    long n = 0;
    while (dirent* e = ::readdir(d))
        n += e->d_name[0] != '.';
    ::closedir(d);
    return n;
}

bool makeListings(const std::string& dir, long count) {
    ::mkdir(dir.c_str(), 0755);
    const int at = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (at < 0) return false;
    const char text[] = "10 REM\r\n";
    for (long i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "L%07ld.LST", i);
        const int fd = ::openat(at, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text, sizeof text - 1) < 0) {
            ::close(at);
            return false;
        }
        ::close(fd);
    }
    ::close(at);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: wide_directory DIR [COUNT]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    if (count <= 0 || (entriesIn(dir) < count && !makeListings(dir, count))) {
        std::fprintf(stderr, "wide_directory: cannot make %ld listings in %s\n", count,
                     dir.c_str());
        return 1;
    }
    const long entries = entriesIn(dir);
    setenv("QOR_DRIVES", ("C=" + dir).c_str(), 1);
    setenv("QOR_DISPLAY", "headless", 1);
    dos::resetDos();
    const long before = peakKilobytes();
    double startSeconds = 0, searchSeconds = 0;
    long afterStart = 0;
    int found = -1;
    const auto body = [&] {
        const auto start = std::chrono::steady_clock::now();
        resetShellState();
        resetLongNameState();
        ShellState& shell = shellState();
        shell.programTitle = "QOR-Suchmaschine 2.0";
        shell.listFont = fontFromSpec("MS Sans Serif, 8,f2");
        shell.longNameMode = longNamesAvailable();
        buildMainWindow(shell.longNameMode);
        fillDirectoryAndListingLists();
        fillDriveList();
        startSeconds = secondsSince(start);
        afterStart = peakKilobytes();
        setText(controlHandle(mainWindow::number, mainWindow::searchField), "QorTreffer");
        setCheck(mainWindow::number, mainWindow::subdirectoriesBox, 1);
        const auto search = std::chrono::steady_clock::now();
        runSearch();
        searchSeconds = secondsSince(search);
        found = shell.foundCount;
        closeWindow(mainWindow::number);
        deleteFont(shell.listFont);
    };
    if (runProgram(body) != 0) std::fputs("wide_directory: the run failed\n", stderr);
    const long afterSearch = peakKilobytes();
    const auto perEntry = [&](long kilobytes) {
        return double(kilobytes - before) * 1024 / entries;
    };
    std::printf("entries=%ld start_s=%.3f start_peak_mb=%.1f start_bytes_per_entry=%.0f "
                "search_s=%.3f search_peak_mb=%.1f search_bytes_per_entry=%.0f hits=%d\n",
                entries, startSeconds, afterStart / 1024.0, perEntry(afterStart), searchSeconds,
                afterSearch / 1024.0, perEntry(afterSearch), found);
    return 0;
}
