// The tree search on a corpus (see make_corpus.cpp), timed against grep on the
// same tree in the same run: the real search driver with the subdirectories
// box checked, in the real main window on the headless backend, results into
// the real result list; once matching case against `grep -rlF`, once ignoring
// case against `LC_ALL=C grep -rliF`. Prints the times, the ratios, the hit
// counts of both and the peak memory.
//
//   search_tree CORPUS_DIR [rounds]
//   search_tree --big MEGABYTES     peak memory of one search over one listing
//   search_tree --once CORPUS_DIR case|nocase [--names]
//       one search, for the benchmark runner (run_bench.py): prints
//       "cpu=S hits=N stats=N accesses=N opens=N reads=N dirreads=N" for the
//       search alone (CPU seconds, the host call counts of the DOS services),
//       then with --names a line "hit=HOST_PATH" per result
//
// Each figure is the best of `rounds` runs (default 3), after one warm-up run
// that brings the corpus into the page cache.
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "search/search.h"
#include "search/search_state.h"
#include "services/program.h"
#include "services/windows.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

struct Request {
    std::string text;
    bool matchCase = true;
    double seconds = 0;
    int found = 0;
    bool names = false;            // keep the result list's entries
    double cpuSeconds = 0;         // user and system time of the search
    dos::HostCalls calls;          // host calls of the search
    std::vector<std::string> hits; // the result list's entries, with `names`
};

Request* request = nullptr;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::vector<std::string> resultEntries() {
    std::vector<std::string> out;
    for (int i = 0; readItemText(mainWindow::resultList, i); ++i)
        out.push_back(shellState().itemTextBuffer);
    return out;
}

void searchBody() {
    resetShellState();
    resetSearchState();
    dos::selectDisk(2);
    dos::changeDirectory("\\");
    ShellState& shell = shellState();
    shell.programTitle = "QOR-Suchmaschine 2.0";
    shell.listFont = fontFromSpec("MS Sans Serif, 8,f2");
    buildMainWindow(false);
    setText(controlHandle(mainWindow::number, mainWindow::searchField), request->text);
    setCheck(mainWindow::number, mainWindow::matchCaseBox, request->matchCase ? 1 : 0);
    setCheck(mainWindow::number, mainWindow::subdirectoriesBox, 1);

    dos::resetHostCalls();
    const double cpuStart = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    runSearch();
    request->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    request->cpuSeconds = cpuSeconds() - cpuStart;
    request->calls = dos::hostCalls();
    request->found = searchState().foundCount;
    if (request->names) request->hits = resultEntries();
    closeWindow(mainWindow::number);
    deleteFont(shell.listFont);
}

Request searchOnce(const std::string& text, bool matchCase, bool names = false) {
    Request r;
    r.text = text;
    r.matchCase = matchCase;
    r.names = names;
    request = &r;
    if (runProgram(searchBody) != 0) std::fprintf(stderr, "search_tree: the run failed\n");
    return r;
}

// Runs a command, counting the lines it prints.
Request grepOnce(const std::string& command) {
    Request r;
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) return r;
    int c;
    while ((c = std::fgetc(out)) != EOF)
        r.found += c == '\n';
    pclose(out);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

template <class F> Request best(int rounds, F run) {
    Request b = run();
    for (int i = 1; i < rounds; ++i) {
        Request r = run();
        if (r.seconds < b.seconds) b = r;
    }
    return b;
}

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

int compare(const std::string& corpus, int rounds) {
    setenv("QOR_DRIVES", ("C=" + corpus).c_str(), 1);
    setenv("QOR_DISPLAY", "headless", 1);
    dos::resetDos();
    const std::string quoted = "'" + corpus + "'";

    searchOnce("QorTreffer", true); // warm-up: page cache, fonts, directory cache
    grepOnce("grep -rlF QorTreffer " + quoted);

    struct Row {
        const char* label;
        std::string text;
        bool matchCase;
        std::string grep;
    };
    const Row rows[] = {
        {"match case", "QorTreffer", true, "grep -rlF QorTreffer " + quoted},
        {"case fold", "qortreffer", false, "LC_ALL=C grep -rliF qortreffer " + quoted},
    };
    std::printf("%-11s %10s %10s %7s %8s %8s\n", "", "search s", "grep s", "ratio", "hits", "grep");
    for (const Row& row : rows) {
        const Request ours = best(rounds, [&] { return searchOnce(row.text, row.matchCase); });
        const Request theirs = best(rounds, [&] { return grepOnce(row.grep); });
        std::printf("%-11s %10.3f %10.3f %7.2f %8d %8d\n", row.label, ours.seconds, theirs.seconds,
                    ours.seconds / theirs.seconds, ours.found, theirs.found);
    }
    std::printf("peak memory: %ld KB\n", peakKilobytes());
    return 0;
}

// Peak memory of a search over one listing of the given size, against the
// same search over a listing of 1 MB: it must not grow with the listing.
int bigListing(long megabytes) {
    char pattern[] = "/tmp/qor-big-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    setenv("QOR_DRIVES", ("C=" + dir).c_str(), 1);
    setenv("QOR_DISPLAY", "headless", 1);
    std::string block;
    while (block.size() < 1024 * 1024)
        block += "10 PRINT \"Zeile ohne Treffer\" : REM Wert\r\n";
    block.resize(1024 * 1024);
    for (long size : {1L, megabytes}) {
        std::string name = dir + "/BIG" + std::to_string(size) + ".LST";
        std::FILE* f = std::fopen(name.c_str(), "wb");
        for (long i = 0; i < size && f; ++i)
            std::fwrite(block.data(), 1, block.size(), f);
        if (f) std::fclose(f);
        dos::resetDos();
        const long before = peakKilobytes();
        const Request r = searchOnce("QorTreffer", false);
        std::printf("listing of %5ld MB: %.3f s, %d hits, peak memory %ld KB (before %ld KB)\n",
                    size, r.seconds, r.found, peakKilobytes(), before);
        std::remove(name.c_str());
    }
    rmdir(dir.c_str());
    return 0;
}

// One search over the corpus in a fresh process, as the benchmark runner
// times it against other tools.
int once(const std::string& corpus, const std::string& mode, bool names) {
    if (mode != "case" && mode != "nocase") {
        std::fprintf(stderr, "search_tree: the mode is case or nocase, not %s\n", mode.c_str());
        return 2;
    }
    setenv("QOR_DRIVES", ("C=" + corpus).c_str(), 1);
    setenv("QOR_DISPLAY", "headless", 1);
    dos::resetDos();
    const bool matchCase = mode == "case";
    const Request r = searchOnce(matchCase ? "QorTreffer" : "qortreffer", matchCase, names);
    std::printf("cpu=%.6f hits=%d stats=%llu accesses=%llu opens=%llu reads=%llu dirreads=%llu\n",
                r.cpuSeconds, r.found, (unsigned long long)r.calls.stats,
                (unsigned long long)r.calls.accesses, (unsigned long long)r.calls.opens,
                (unsigned long long)r.calls.reads, (unsigned long long)dos::directoryReadCount());
    for (const std::string& hit : r.hits) {
        const auto host = dos::hostPath(hit.c_str());
        std::printf("hit=%s\n", host ? host->c_str() : hit.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--big") return bigListing(std::atol(argv[2]));
    if (argc >= 2 && std::string(argv[1]) == "--once") {
        const bool names = argc == 5 && std::string(argv[4]) == "--names";
        if (argc == 4 || names) return once(argv[2], argv[3], names);
        std::fprintf(stderr, "usage: search_tree --once CORPUS_DIR case|nocase [--names]\n");
        return 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: search_tree CORPUS_DIR [rounds] | --big MEGABYTES | --once "
                             "CORPUS_DIR case|nocase [--names]\n");
        return 2;
    }
    return compare(argv[1], argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
}
