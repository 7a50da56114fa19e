// The tree search on worker threads against the search on one thread, on
// random trees: the same findings (hits and pass-overs) in the same order,
// and after a stop the same findings up to it.
#include "fixture/drive_c.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "search/recording_sink.h"
#include "search/search.h"
#include "search/tree_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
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

std::vector<std::string> search(int threads, int stopAfter = -1) {
    SearchRequest request;
    request.searchString = "PRINT";
    request.scope = SearchScope::Tree;
    request.startDirectory = treeStartPath().value_or("?");
    request.threads = threads;
    RecordingSink sink;
    sink.stopAfter = stopAfter;
    const SearchEnd end = searchListings(request, sink);
    std::vector<std::string> out = sink.findings();
    out.push_back(end == SearchEnd::Completed ? "completed" : "stopped");
    return out;
}

TEST(TreeSearchThreads, ManyThreadsTellWhatOneThreadTellsInItsOrder) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        fixture::DriveC drive;
        makeTree(drive, seed);
        dos::failOpen("BAD.LST");
        const std::vector<std::string> one = search(1);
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
        const std::vector<std::string> one = search(1);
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
            const std::vector<std::string> one = search(1, stopAfter);
            for (const int threads : {2, 4})
                EXPECT_EQ(search(threads, stopAfter), one)
                    << "seed " << seed << ", stop after " << stopAfter << ", " << threads
                    << " threads";
        }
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
        SearchRequest request;
        request.searchString = "PRINT";
        request.scope = SearchScope::Tree;
        request.startDirectory = treeStartPath().value_or("?");
        request.threads = 8;
        EXPECT_EQ(searchListings(request, sink), SearchEnd::Completed);
        ASSERT_EQ(sink.threadsAtStep.size(), 4u);
        for (int n : sink.threadsAtStep)
            EXPECT_EQ(n, before);
        EXPECT_TRUE(sink.findings().empty());
    }
    drive.write("C/L1.LST", "10 PRINT\r\n");
    drive.write("C/L2.LST", "10 REM\r\n");
    drive.write("C/L3.LST", "20 PRINT\r\n");
    ThreadCountingSink sink;
    SearchRequest request;
    request.searchString = "PRINT";
    request.scope = SearchScope::Tree;
    request.startDirectory = treeStartPath().value_or("?");
    request.threads = 8;
    EXPECT_EQ(searchListings(request, sink), SearchEnd::Completed);
    for (int n : sink.threadsAtStep)
        EXPECT_EQ(n, before); // C is the last directory: no listing was met before it
    EXPECT_EQ(sink.findings(),
              (std::vector<std::string>{"found \\C\\L1.LST", "found \\C\\L3.LST"}));
    EXPECT_EQ(search(8), search(1));
}

} // namespace
