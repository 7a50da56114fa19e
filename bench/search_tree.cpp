// The tree search on a corpus (see make_corpus.cpp), timed against grep on the
// same tree in the same run, twice: the search core alone with a sink that
// only counts, and the full path of the search button (the real search
// driver with the subdirectories box checked, in the real main window on the
// headless backend, results into the real result list). Once matching case
// against `grep -rlF`, once ignoring case against `LC_ALL=C grep -rliF`.
// Prints the times, the ratios, the hit counts and the peak memory.
//
//   search_tree CORPUS_DIR [rounds]
//   search_tree --big MEGABYTES     peak memory of one search over one listing
//   search_tree --once CORPUS_DIR case|nocase [--names|--core]
//                                   one search, for bench/run_bench.py: prints
//                                   its CPU time, hits and the host calls
//
// Each figure is the best of `rounds` runs (default 3), after one warm-up run
// that brings the corpus into the page cache.
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "search/case_fold.h"
#include "search/search.h"
#include "search/tree_walk.h"
#include "services/program.h"
#include "services/windows.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/search_command.h"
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

struct Timed {
    double seconds = 0;
    int found = 0;
    double cpuSeconds = 0;         // user and system time of the search
    double walkSeconds = 0;        // the same of the thread that walks the tree
    dos::HostCalls calls;          // host calls of the search
    std::vector<std::string> hits; // the result list's entries, when asked for
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Of the process, or of the calling thread alone.
double cpuSeconds(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall time, CPU time and host calls of one search.
class Measure {
  public:
    Measure()
        : cpu_(cpuSeconds()), walk_(cpuSeconds(RUSAGE_THREAD)),
          start_(std::chrono::steady_clock::now()) {
        dos::resetHostCalls();
    }
    void into(Timed& t) const {
        t.seconds = secondsSince(start_);
        t.cpuSeconds = cpuSeconds() - cpu_;
        t.walkSeconds = cpuSeconds(RUSAGE_THREAD) - walk_;
        t.calls = dos::hostCalls();
    }

  private:
    double cpu_, walk_;
    std::chrono::steady_clock::time_point start_;
};

std::vector<std::string> resultEntries() {
    std::vector<std::string> out;
    for (int i = 0; readItemText(mainWindow::resultList, i); ++i)
        out.push_back(shellState().itemTextBuffer);
    return out;
}

// A sink that only counts.
class CountingSink : public SearchSink {
  public:
    void listingFound(const std::string&) override { ++found; }
    void listingPassedOver(const std::string&, const PassOver&) override { ++passedOver; }
    void directoryPassedOver(const std::string&, const PassOver&) override { ++passedOver; }
    int found = 0;
    int passedOver = 0;
};

// The search core from the drive's root, no window and no event pump.
Timed coreOnce(const std::string& text, bool matchCase) {
    dos::selectDisk(2);
    dos::changeDirectory("\\");
    SearchRequest request;
    request.searchString = matchCase ? text : caseFold(text);
    request.matchCase = matchCase;
    request.scope = SearchScope::Tree;
    request.startDirectory = treeStartPath().value_or("\\");
    CountingSink sink;
    Timed t;
    const Measure measure;
    searchListings(request, sink);
    measure.into(t);
    t.found = sink.found;
    if (sink.passedOver != 0)
        std::fprintf(stderr, "search_tree: %d passed over\n", sink.passedOver);
    return t;
}

// The search button's whole path: the main window, the result list, the polls.
Timed programOnce(const std::string& text, bool matchCase, bool names = false) {
    Timed t;
    const auto body = [&] {
        resetShellState();
        dos::selectDisk(2);
        dos::changeDirectory("\\");
        ShellState& shell = shellState();
        shell.programTitle = "QOR-Suchmaschine 2.0";
        shell.listFont = fontFromSpec("MS Sans Serif, 8,f2");
        buildMainWindow(false);
        setText(controlHandle(mainWindow::number, mainWindow::searchField), text);
        setCheck(mainWindow::number, mainWindow::matchCaseBox, matchCase ? 1 : 0);
        setCheck(mainWindow::number, mainWindow::subdirectoriesBox, 1);
        const Measure measure;
        runSearch();
        measure.into(t);
        t.found = shell.foundCount;
        if (names) t.hits = resultEntries();
        closeWindow(mainWindow::number);
        deleteFont(shell.listFont);
    };
    if (runProgram(body) != 0) std::fprintf(stderr, "search_tree: the run failed\n");
    return t;
}

// Runs a command, counting the lines it prints.
Timed grepOnce(const std::string& command) {
    Timed t;
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = popen(command.c_str(), "r");
    if (!out) return t;
    int c;
    while ((c = std::fgetc(out)) != EOF)
        t.found += c == '\n';
    pclose(out);
    t.seconds = secondsSince(start);
    return t;
}

template <class F> Timed best(int rounds, F run) {
    Timed b = run();
    for (int i = 1; i < rounds; ++i) {
        const Timed r = run();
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

    // Warm-up: page cache, fonts, directory cache.
    coreOnce("QorTreffer", true);
    programOnce("QorTreffer", true);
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
    std::printf("%-11s %8s %9s %8s %6s %6s %6s %6s %6s\n", "", "core s", "program s", "grep s",
                "core/g", "prog/g", "core#", "prog#", "grep#");
    for (const Row& row : rows) {
        const Timed core = best(rounds, [&] { return coreOnce(row.text, row.matchCase); });
        const Timed program = best(rounds, [&] { return programOnce(row.text, row.matchCase); });
        const Timed grep = best(rounds, [&] { return grepOnce(row.grep); });
        std::printf("%-11s %8.3f %9.3f %8.3f %6.2f %6.2f %6d %6d %6d\n", row.label, core.seconds,
                    program.seconds, grep.seconds, core.seconds / grep.seconds,
                    program.seconds / grep.seconds, core.found, program.found, grep.found);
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
        const Timed r = programOnce("QorTreffer", false);
        std::printf("listing of %5ld MB: %.3f s, %d hits, peak memory %ld KB (before %ld KB)\n",
                    size, r.seconds, r.found, peakKilobytes(), before);
        std::remove(name.c_str());
    }
    rmdir(dir.c_str());
    return 0;
}

// One search over the corpus in a fresh process, as the benchmark runner
// times it against other tools: the full path, or the core alone.
int once(const std::string& corpus, const std::string& mode, const std::string& option) {
    if (mode != "case" && mode != "nocase") {
        std::fprintf(stderr, "search_tree: the mode is case or nocase, not %s\n", mode.c_str());
        return 2;
    }
    setenv("QOR_DRIVES", ("C=" + corpus).c_str(), 1);
    setenv("QOR_DISPLAY", "headless", 1);
    dos::resetDos();
    const bool matchCase = mode == "case";
    const std::string text = matchCase ? "QorTreffer" : "qortreffer";
    const Timed r = option == "--core" ? coreOnce(text, matchCase)
                                       : programOnce(text, matchCase, option == "--names");
    std::printf("cpu=%.6f wall=%.6f walk=%.6f hits=%d stats=%llu accesses=%llu opens=%llu "
                "reads=%llu dirreads=%llu "
                "checks=%llu submissions=%llu\n",
                r.cpuSeconds, r.seconds, r.walkSeconds, r.found, (unsigned long long)r.calls.stats,
                (unsigned long long)r.calls.accesses, (unsigned long long)r.calls.opens,
                (unsigned long long)r.calls.reads, (unsigned long long)dos::directoryReadCount(),
                (unsigned long long)r.calls.checks, (unsigned long long)r.calls.submissions);
    for (const std::string& hit : r.hits) {
        const auto host = dos::hostPath(hit.c_str());
        std::printf("hit=%s\n", host ? host->c_str() : hit.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: search_tree CORPUS_DIR [rounds] | --big MEGABYTES | --once "
                        "CORPUS_DIR case|nocase [--names|--core]\n";
    if (argc >= 3 && std::string(argv[1]) == "--big") return bigListing(std::atol(argv[2]));
    if (argc >= 2 && std::string(argv[1]) == "--once") {
        const std::string option = argc == 5 ? argv[4] : "";
        if (argc == 4 || option == "--names" || option == "--core")
            return once(argv[2], argv[3], option);
        std::fputs(usage, stderr);
        return 2;
    }
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    return compare(argv[1], argc > 2 ? std::max(1, std::atoi(argv[2])) : 3);
}
