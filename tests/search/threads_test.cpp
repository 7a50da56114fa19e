// The tree search on worker threads against the search on one thread, on
// random trees: the same findings (hits and pass-overs) in the same order,
// and after a stop the same findings up to it.
#include "fixture/drive_c.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "search/listing_workers.h"
#include "search/recording_sink.h"
#include "search/search.h"
#include "search/search_pattern.h"
#include "search/tree_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// A listing of `lines` lines; with `hit` the string lies in one of them.
std::string listingText(std::mt19937& random, int lines, bool hit) {
    std::string text;
    const int at = hit ? int(random() % unsigned(lines)) : -1;
    for (int i = 0; i < lines; ++i) {
        text += std::to_string(10 * (i + 1)) + " REM zeile";
        if (i == at) text += " PRINT";
        text += i % 3 == 0 ? "\n" : "\r\n";
    }
    return text;
}

// Directories a few levels deep, listings of a few bytes up to 100 KB, some
// with a hit, some that cannot be opened (names ending in BAD.LST), some
// hidden, and a directory too deep for a DOS path.
void makeTree(fixture::DriveC& drive, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> dirs = {""};
    const int dirCount = 3 + int(random() % 8);
    for (int d = 0; d < dirCount; ++d) {
        const std::string parent = dirs[random() % dirs.size()];
        dirs.push_back(parent + "D" + std::to_string(d) + "/");
        drive.mkdir(dirs.back());
    }
    const int listings = 10 + int(random() % 40);
    for (int i = 0; i < listings; ++i) {
        const std::string dir = dirs[random() % dirs.size()];
        const unsigned kind = random() % 10;
        const std::string name = kind == 0   ? "X" + std::to_string(i) + "BAD.LST"
                                 : kind == 1 ? "." + std::to_string(i) + ".LST"
                                             : "L" + std::to_string(i) + ".LST";
        const int lines = random() % 4 == 0 ? 3000 + int(random() % 3000) : 1 + int(random() % 50);
        drive.write(dir + name, listingText(random, lines, random() % 3 == 0));
    }
    if (seed % 3 == 0) {
        std::string deep;
        for (int i = 0; i < 27; ++i)
            deep += "ABCDEFGH/";
        drive.write(deep + "TIEF.LST", "10 PRINT\r\n");
    }
}

// Drops a file's pages from the page cache (written back first); false when
// any of them stays (a file system that keeps its files in memory).
bool evict(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool out = false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size > 0 && ::fsync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0) {
        void* map = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident(std::size_t((size + page - 1) / page));
            out = ::mincore(map, std::size_t(size), resident.data()) == 0 &&
                  std::none_of(resident.begin(), resident.end(),
                               [](unsigned char r) { return r & 1; });
            ::munmap(map, std::size_t(size));
        }
    }
    ::close(fd);
    return out;
}

// A tree search for "PRINT" from the current directory on `threads` threads.
SearchRequest treeRequest(int threads) {
    SearchRequest request;
    request.searchString = "PRINT";
    request.scope = SearchScope::Tree;
    request.startDirectory = treeStartPath().value_or("?");
    request.threads = threads;
    return request;
}

// One thread opens and reads each directory's listings in batches where the
// host lets it; `plainCalls` refuses it that, as a host without io_uring.
std::vector<std::string> search(int threads, int stopAfter = -1, bool plainCalls = false) {
    dos::refuseHostRing(plainCalls);
    const SearchRequest request = treeRequest(threads);
    RecordingSink sink;
    sink.stopAfter = stopAfter;
    const SearchEnd end = searchListings(request, sink);
    std::vector<std::string> out = sink.findings();
    out.push_back(end == SearchEnd::Completed ? "completed" : "stopped");
    dos::refuseHostRing(false);
    return out;
}

// The one thread's search with plain calls alone, checked against the one
// with batches, which is the one the others are compared with.
std::vector<std::string> oneThread(int stopAfter = -1) {
    const std::vector<std::string> plain = search(1, stopAfter, true);
    EXPECT_EQ(search(1, stopAfter), plain) << "batches against plain calls";
    return plain;
}

TEST(TreeSearchThreads, ManyThreadsTellWhatOneThreadTellsInItsOrder) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        fixture::DriveC drive;
        makeTree(drive, seed);
        dos::failOpen("BAD.LST");
        const std::vector<std::string> one = oneThread();
        for (const int threads : {2, 3, 8})
            EXPECT_EQ(search(threads), one) << "seed " << seed << ", " << threads << " threads";
        dos::failOpen(nullptr);
    }
}

TEST(TreeSearchThreads, AReadErrorIsTheSameOnEveryThread) {
    for (unsigned seed = 20; seed <= 24; ++seed) {
        fixture::DriveC drive;
        makeTree(drive, seed);
        dos::failReadsAfter(20000); // the long listings fail, the short ones are read whole
        const std::vector<std::string> one = oneThread();
        EXPECT_NE(std::find_if(one.begin(), one.end(),
                               [](const std::string& c) { return c.rfind("read failed", 0) == 0; }),
                  one.end())
            << "seed " << seed;
        for (const int threads : {2, 5})
            EXPECT_EQ(search(threads), one) << "seed " << seed << ", " << threads << " threads";
        dos::failReadsAfter(-1);
    }
}

TEST(TreeSearchThreads, AStopKeepsWhatOneThreadKeeps) {
    for (unsigned seed = 40; seed <= 45; ++seed) {
        fixture::DriveC drive;
        makeTree(drive, seed);
        for (const int stopAfter : {1, 2, 5, 9, 17}) {
            const std::vector<std::string> one = oneThread(stopAfter);
            for (const int threads : {2, 4})
                EXPECT_EQ(search(threads, stopAfter), one)
                    << "seed " << seed << ", stop after " << stopAfter << ", " << threads
                    << " threads";
        }
    }
}

TEST(TreeSearchThreads, OneThreadOpensAndReadsInBatchesWhereTheHostLetsIt) {
    fixture::DriveC drive;
    makeTree(drive, 7);
    for (const bool plainCalls : {false, true}) {
        dos::resetHostCalls();
        search(1, -1, plainCalls);
        if (plainCalls)
            EXPECT_EQ(dos::hostCalls().submissions, 0u);
        else if (dos::hostCalls().submissions == 0)
            GTEST_SKIP() << "the host refuses io_uring";
    }
}

// Threads of this process, as the host counts them.
int threadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

// A sink that notes the process's threads at every directory of the walk.
class ThreadCountingSink : public RecordingSink {
  public:
    void betweenSteps() override {
        RecordingSink::betweenSteps();
        threadsAtStep.push_back(threadCount());
    }
    std::vector<int> threadsAtStep;
};

// The workers start when the walk meets its first listing: a tree without one
// is walked on this thread alone, and the listings after the first still go
// to workers, in order.
TEST(TreeSearchThreads, WorkersStartAtTheFirstListing) {
    fixture::DriveC drive;
    drive.mkdir("A");
    drive.mkdir("A/B");
    drive.mkdir("C");
    drive.write("A/NOTE.TXT", "10 PRINT\r\n");
    const int before = threadCount();
    {
        ThreadCountingSink sink;
        EXPECT_EQ(searchListings(treeRequest(8), sink), SearchEnd::Completed);
        ASSERT_EQ(sink.threadsAtStep.size(), 4u);
        for (int n : sink.threadsAtStep)
            EXPECT_EQ(n, before);
        EXPECT_TRUE(sink.findings().empty());
    }
    drive.write("C/L1.LST", "10 PRINT\r\n");
    drive.write("C/L2.LST", "10 REM\r\n");
    drive.write("C/L3.LST", "20 PRINT\r\n");
    ThreadCountingSink sink;
    EXPECT_EQ(searchListings(treeRequest(8), sink), SearchEnd::Completed);
    for (int n : sink.threadsAtStep)
        EXPECT_EQ(n, before); // C is the last directory: no listing was met before it
    EXPECT_EQ(sink.findings(),
              (std::vector<std::string>{"found \\C\\L1.LST", "found \\C\\L3.LST"}));
    EXPECT_EQ(search(8), search(1));
}

// Listings that come from the disk: the workers' reads wait for it, and
// more workers are started to keep its queue full; what the sink hears is
// the same, in walk order.
TEST(TreeSearchThreads, MoreWorkersWhileTheReadsWaitForTheDisk) {
    fixture::DriveC drive;
    std::mt19937 random(7);
    std::vector<std::string> entries, hits;
    for (int i = 0; i < 96; ++i) {
        const std::string name = "L" + std::to_string(100 + i) + ".LST";
        drive.write(name, listingText(random, 2000, i % 3 == 0));
        entries.push_back("\\" + name);
        if (i % 3 == 0) hits.push_back("found " + entries.back());
    }
    for (const std::string& entry : entries)
        if (!evict(drive.host(entry.substr(1))))
            GTEST_SKIP() << "the host keeps " << entry << " in memory";
    const SearchPattern pattern = preparePattern("PRINT", true);
    RecordingSink sink;
    ListingWorkers workers(2, pattern, 256, 8);
    dos::PreparedOpen open;
    for (const std::string& entry : entries) {
        ASSERT_FALSE(dos::prepareOpen(entry.c_str(), open).carry) << entry;
        workers.addListing(entry, open);
    }
    while (!workers.empty()) {
        workers.waitForHead(std::chrono::milliseconds(25));
        workers.deliverFinished(sink);
    }
    EXPECT_GT(workers.workerCount(), 2u);
    EXPECT_LE(workers.workerCount(), 8u);
    EXPECT_EQ(sink.findings(), hits);
}

// Directories passed over come one after another without a listing between
// them to wait for: more of them than the window holds are all told, in
// their turn after the listing before them.
TEST(TreeSearchThreads, MoreDirectoriesPassedOverInARowThanTheWindowHolds) {
    fixture::DriveC drive;
    drive.write("A/ERST.LST", "10 PRINT\r\n");
    // A directory whose path fits just, and 300 below it whose paths do not.
    std::string deep;
    for (int i = 0; i < 26; ++i)
        deep += "ABCDEFGH/";
    for (int i = 0; i < 300; ++i)
        drive.mkdir(deep + "D" + std::to_string(i));
    const std::vector<std::string> one = search(1);
    ASSERT_EQ(one.size(), 302u); // the hit, 300 paths too long, the end
    for (const int threads : {2, 3})
        EXPECT_EQ(search(threads), one) << threads << " threads";
}

} // namespace
