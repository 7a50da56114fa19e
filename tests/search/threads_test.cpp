// The tree search on worker threads against the search on one thread, on
// random trees: the same findings (hits and pass-overs) in the same order,
// and after a stop the same findings up to it.
#include "fixture/drive_c.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "search/recording_sink.h"
#include "search/search.h"
#include "search/tree_walk.h"

#include <gtest/gtest.h>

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

// Listings are opened and read in batches where the host lets it;
// `plainCalls` refuses that, as a host without io_uring.
std::vector<std::string> search(int threads, int stopAfter = -1, bool plainCalls = false) {
    dos::refuseHostRing(plainCalls);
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
            for (const bool plainCalls : {false, true})
                EXPECT_EQ(search(threads, -1, plainCalls), one)
                    << "seed " << seed << ", " << threads << " threads, plain " << plainCalls;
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
            for (const bool plainCalls : {false, true})
                EXPECT_EQ(search(threads, -1, plainCalls), one)
                    << "seed " << seed << ", " << threads << " threads, plain " << plainCalls;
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
                for (const bool plainCalls : {false, true})
                    EXPECT_EQ(search(threads, stopAfter, plainCalls), one)
                        << "seed " << seed << ", stop after " << stopAfter << ", " << threads
                        << " threads, plain " << plainCalls;
        }
    }
}

TEST(TreeSearchThreads, EveryThreadOpensAndReadsInBatchesWhereTheHostLetsIt) {
    fixture::DriveC drive;
    makeTree(drive, 7);
    for (const int threads : {1, 3})
        for (const bool plainCalls : {false, true}) {
            dos::resetHostCalls();
            search(threads, -1, plainCalls);
            if (plainCalls)
                EXPECT_EQ(dos::hostCalls().submissions, 0u) << threads;
            else if (dos::hostCalls().submissions == 0)
                GTEST_SKIP() << "the host refuses io_uring";
        }
}

} // namespace
