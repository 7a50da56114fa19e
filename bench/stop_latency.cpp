// How long a tree search takes to end after its sink first asks it to stop,
// on one thread and on the default number, warm or with every listing
// evicted from the page cache first (posix_fadvise). The sink asks to stop
// from `after` milliseconds after the start on (at its next call).
//
//   stop_latency DIR [after-ms ...]     prints one line per run:
//   "threads=N cold=0|1 after=MS latency=MS found=N total=MS"
//
// `latency` is the time from the moment the sink would first say yes (as an
// Esc pressed then) to the end of the search; "none" when the search ended
// before it asked. One thread asks only between listings, so it finishes
// the listing it is reading first; with workers the walk asks also while it
// waits for them, and they give theirs up at the next block.
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "search/search.h"
#include "search/tree_walk.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <ftw.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class StoppingSink : public SearchSink {
  public:
    explicit StoppingSink(Clock::time_point stopAt) : stopAt_(stopAt) {}
    void listingFound(const std::string&) override { ++found; }
    void listingPassedOver(const std::string&, const PassOver&) override {}
    void directoryPassedOver(const std::string&, const PassOver&) override {}
    bool stopRequested() override {
        if (Clock::now() < stopAt_) return false;
        asked = true;
        return true;
    }
    int found = 0;
    bool asked = false;

  private:
    Clock::time_point stopAt_;
};

int evict(const char* path, const struct stat*, int type, FTW*) {
    if (type != FTW_F) return 0;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return 0;
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stop_latency DIR [after-ms ...]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<int> afters;
    for (int i = 2; i < argc; ++i)
        afters.push_back(std::atoi(argv[i]));
    if (afters.empty()) afters = {5, 20, 50};
    setenv("QOR_DRIVES", ("C=" + dir).c_str(), 1);
    dos::resetDos();
    for (const bool cold : {false, true}) {
        for (const int threads : {1, 0}) {
            for (const int after : afters) {
                if (cold) ::nftw(dir.c_str(), evict, 32, FTW_PHYS);
                dos::selectDisk(2);
                dos::changeDirectory("\\");
                SearchRequest request;
                request.searchString = "QorTreffer";
                request.scope = SearchScope::Tree;
                request.startDirectory = treeStartPath().value_or("\\");
                request.threads = threads;
                const Clock::time_point start = Clock::now();
                StoppingSink sink(start + std::chrono::milliseconds(after));
                searchListings(request, sink);
                const Clock::time_point end = Clock::now();
                const int n = threads == 0 ? dos::readThreadSetting(nullptr).threads : threads;
                if (sink.asked)
                    std::printf("threads=%d cold=%d after=%d latency=%.1f found=%d total=%.1f\n", n,
                                cold ? 1 : 0, after,
                                ms(end - start - std::chrono::milliseconds(after)), sink.found,
                                ms(end - start));
                else
                    std::printf("threads=%d cold=%d after=%d latency=none found=%d total=%.1f\n", n,
                                cold ? 1 : 0, after, sink.found, ms(end - start));
            }
        }
    }
    return 0;
}
