// The search core on its own, with no window: a request carried out on a
// drive C: of the test's own, every call of the sink recorded in order.
#include "fixture/drive_c.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "search/block_scan.h"
#include "search/recording_sink.h"
#include "search/search.h"
#include "search/tree_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

SearchRequest treeRequest(const std::string& text) {
    SearchRequest r;
    r.searchString = text;
    r.scope = SearchScope::Tree;
    r.startDirectory = treeStartPath().value_or("?");
    return r;
}

SearchRequest flatRequest(const std::string& text, std::vector<std::string> listings) {
    SearchRequest r;
    r.searchString = text;
    r.listings = std::move(listings);
    return r;
}

std::string nested(int levels) {
    std::string path;
    for (int i = 1; i <= levels; ++i)
        path += "D" + std::to_string(i) + "/";
    return path;
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string dosPath(std::string hostRelative) {
    std::replace(hostRelative.begin(), hostRelative.end(), '/', '\\');
    return "\\" + hostRelative;
}

TEST(TreeStartPath, TheCurrentDirectoryFromTheRootEndingInABackslash) {
    fixture::DriveC drive;
    drive.mkdir("PROJEKT/LISTINGS");
    EXPECT_EQ(treeStartPath(), "\\");
    dos::changeDirectory("\\PROJEKT\\LISTINGS");
    EXPECT_EQ(treeStartPath(), "\\PROJEKT\\LISTINGS\\");
}

TEST(TreeSearchCore, DepthFirstSubdirectoriesBeforeTheListingsOfEachLevel) {
    fixture::DriveC drive;
    drive.write("TOP.LST", "10 PRINT\r\n");
    drive.write("A/IN_A.LST", "10 PRINT\r\n");
    drive.write("A/B/IN_B.LST", "10 PRINT\r\n");
    drive.write("A/NOHIT.LST", "10 REM\r\n");
    drive.write("SAMPLE.LST/INNER.LST", "10 PRINT\r\n"); // a directory matching the mask
    drive.write(".HIDDEN.LST", "10 PRINT\r\n");
    drive.write(".VERSTECKT/IN.LST", "10 PRINT\r\n");
    drive.write("TEXT.TXT", "10 PRINT\r\n");
    RecordingSink sink;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
    const std::vector<std::string> found = sink.findings();
    // Every level's subdirectories, each with its whole subtree, come before
    // its own listings; the order among siblings is the directory's own.
    const auto at = [&](const std::string& call) {
        return std::find(found.begin(), found.end(), call) - found.begin();
    };
    ASSERT_EQ(found.size(), 4u) << ::testing::PrintToString(found);
    EXPECT_LT(at("found \\A\\B\\IN_B.LST"), at("found \\A\\IN_A.LST"));
    EXPECT_LT(at("found \\A\\IN_A.LST"), at("found \\TOP.LST"));
    EXPECT_LT(at("found \\SAMPLE.LST\\INNER.LST"), at("found \\TOP.LST"));
    // betweenListings once per listing the directory searches give, hits or not.
    EXPECT_EQ(sink.between, 5);
}

TEST(TreeSearchCore, BetweenListingsComesBeforeEachListingIsRead) {
    fixture::DriveC drive;
    constexpr int listings = 5;
    const std::string bytes = "10 REM\r\n"; // no hit: each listing is read to its end
    for (int i = 0; i < listings; ++i)
        drive.write("L" + std::to_string(i) + ".LST", bytes);
    // One thread reads each listing before the next betweenListings; with
    // workers a listing's bytes are counted when its finding is told, which
    // is never before its own betweenListings.
    for (const int threads : {1, 4}) {
        RecordingSink sink;
        SearchRequest request = treeRequest("PRINT");
        request.threads = threads;
        const std::uint64_t start = dos::bytesReadCount();
        searchListings(request, sink);
        ASSERT_EQ(sink.bytesAtBetween.size(), std::size_t(listings)) << threads;
        for (int k = 0; k < listings; ++k) {
            const std::uint64_t before = sink.bytesAtBetween[std::size_t(k)] - start;
            if (threads == 1)
                EXPECT_EQ(before, std::uint64_t(k) * bytes.size()) << "before listing " << k;
            else
                EXPECT_LE(before, std::uint64_t(k) * bytes.size()) << "before listing " << k;
        }
        EXPECT_EQ(dos::bytesReadCount() - start, std::uint64_t(listings) * bytes.size());
    }
}

TEST(TreeSearchCore, TheWalkGoesAsDeepAsTheTreeGoes) {
    fixture::DriveC drive;
    drive.write(nested(15) + "TIEF.LST", "10 PRINT\r\n");
    drive.write(nested(17) + "TIEFER.LST", "10 PRINT\r\n");
    drive.write(nested(40) + "AM_GRUND.LST", "10 PRINT\r\n");
    drive.write("Z/DANACH.LST", "10 PRINT\r\n");
    drive.write("OBEN.LST", "10 PRINT\r\n");
    RecordingSink sink;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
    EXPECT_EQ(sink.sortedFindings(), sorted({
                                         "found " + dosPath(nested(15) + "TIEF.LST"),
                                         "found " + dosPath(nested(17) + "TIEFER.LST"),
                                         "found " + dosPath(nested(40) + "AM_GRUND.LST"),
                                         "found \\OBEN.LST",
                                         "found \\Z\\DANACH.LST",
                                     }));
}

// Eight-character names: each level adds nine characters to the path.
std::string levels(int count) {
    std::string path;
    for (int i = 0; i < count; ++i)
        path += "ABCDEFGH/";
    return path;
}

TEST(TreeSearchCore, APathBeyondTheDosLimitIsPassedOverNeverCut) {
    // 26 levels: "\" and 26 x 9 characters = 235, and "*.LST" fills the 240.
    fixture::DriveC drive;
    drive.write(levels(26) + "X.LST", "10 PRINT\r\n");
    drive.write(levels(26) + "LANGNAME.LST", "10 PRINT\r\n");   // 247 characters
    drive.write(levels(27) + "DARUNTER.LST", "10 PRINT\r\n");   // below 244 characters
    drive.write(levels(25) + "ZZ/DANEBEN.LST", "10 PRINT\r\n"); // beside the deep ones
    RecordingSink sink;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
    const std::string tooLong = " 0 " + dos::nameTooLongText();
    EXPECT_EQ(sink.sortedFindings(),
              sorted({
                  "found " + dosPath(levels(25) + "ZZ/DANEBEN.LST"),
                  "found " + dosPath(levels(26) + "X.LST"),
                  "too long " + dosPath(levels(26) + "LANGNAME.LST") + tooLong,
                  "too long " + dosPath(levels(27)) + tooLong,
              }));
    EXPECT_EQ(dos::nameTooLongText(), "File name too long");
}

TEST(TreeSearchCore, AListingThatCannotBeOpenedIsPassedOverAndTheWalkGoesOn) {
    fixture::DriveC drive;
    drive.write("A.LST", "10 PRINT\r\n");
    drive.write("SUB/BAD.LST", "10 PRINT\r\n");
    drive.write("SUB/GOOD.LST", "10 PRINT\r\n");
    dos::failOpen("BAD.LST");
    RecordingSink sink;
    searchListings(treeRequest("PRINT"), sink);
    EXPECT_EQ(sink.sortedFindings(),
              (std::vector<std::string>{"found \\A.LST", "found \\SUB\\GOOD.LST",
                                        "passed over \\SUB\\BAD.LST 5 Permission denied"}));
}

TEST(TreeSearchCore, AListingThatVanishesBeforeItIsOpenedIsPassedOver) {
    // betweenListings comes after the directory search gave the listing and
    // before it is opened: the listing is removed right then.
    fixture::DriveC drive;
    drive.write("SUB/WEG.LST", "10 PRINT\r\n");
    drive.write("SUB/ZULETZT.LST", "10 PRINT\r\n");
    RecordingSink sink;
    sink.atBetween = [&] {
        if (sink.between == 1) std::remove(drive.host("SUB/WEG.LST").c_str());
    };
    searchListings(treeRequest("PRINT"), sink);
    EXPECT_EQ(sink.sortedFindings(),
              (std::vector<std::string>{"found \\SUB\\ZULETZT.LST",
                                        "passed over \\SUB\\WEG.LST 2 No such file or directory"}));
}

TEST(SearchCore, AReadErrorBeforeAHitPassesTheListingOverInBothSearches) {
    fixture::DriveC drive;
    std::string filler;
    while (filler.size() < 3 * std::size_t(2048))
        filler += "10 REM fuellzeile\r\n";
    drive.write("FRUEH.LST", "10 PRINT\r\n" + filler); // the hit comes before the failure
    drive.write("SPAET.LST", filler + "10 PRINT\r\n");
    drive.write("OHNE.LST", filler);
    drive.write("KLEIN.LST", "10 REM\r\n"); // read to its end before the failure
    dos::failReadsAfter(2048);
    const std::string failed = " 5 Input/output error";
    RecordingSink tree;
    searchListings(treeRequest("PRINT"), tree);
    EXPECT_EQ(tree.sortedFindings(),
              (std::vector<std::string>{"found \\FRUEH.LST", "read failed \\OHNE.LST" + failed,
                                        "read failed \\SPAET.LST" + failed}));
    RecordingSink flat;
    searchListings(flatRequest("PRINT", {"FRUEH.LST", "KLEIN.LST", "OHNE.LST", "SPAET.LST"}), flat);
    EXPECT_EQ(flat.findings(),
              (std::vector<std::string>{"found FRUEH.LST", "read failed OHNE.LST" + failed,
                                        "read failed SPAET.LST" + failed}));
}

TEST(TreeSearchCore, DirectoriesTheUserMayNotSearchArePassedOverOnceEach) {
    // Root reads every directory, so the walk runs as an ordinary user.
    fixture::DriveC drive;
    struct Case {
        const char* name;
        mode_t mode;
    } cases[] = {
        {"OFFEN", 0755},    // walked
        {"NOREAD", 0711},   // may pass through, not list it
        {"NOSEARCH", 0744}, // may list its names, reach none of them
        {"GESCHLOSSEN", 0700},
    };
    for (const Case& c : cases)
        drive.write(std::string(c.name) + "/IN.LST", "10 PRINT\r\n");
    drive.mkdir("LEER");                          // empty: nothing to pass over
    drive.write("OHNE/TEXT.TXT", "10 PRINT\r\n"); // no listings: nothing either
    drive.write("OBEN.LST", "10 PRINT\r\n");
    for (const Case& c : cases)
        ASSERT_EQ(::chmod(drive.host(c.name).c_str(), c.mode), 0) << c.name;
    for (const std::string& up : {drive.host(""), drive.host("..")})
        ASSERT_EQ(::chmod(up.c_str(), 0755), 0);
    const std::optional<std::string> seen = fixture::runUnprivilegedText([] {
        dos::resetDos();
        dos::changeDirectory("C:\\");
        RecordingSink sink;
        searchListings(treeRequest("PRINT"), sink);
        std::string lines;
        for (const std::string& f : sink.sortedFindings())
            lines += f + "\n";
        return lines;
    });
    ASSERT_TRUE(seen);
    const std::string denied = " 3 Permission denied\n";
    EXPECT_EQ(*seen, "found \\OBEN.LST\n"
                     "found \\OFFEN\\IN.LST\n"
                     "not searchable \\GESCHL~1\\" +
                         denied + "not searchable \\NOREAD\\" + denied +
                         "not searchable \\NOSEARCH\\" + denied);
}

TEST(TreeSearchCore, DirectoryLinksAreNeverWalked) {
    // A loop of links and links to the host's root, with the drive a tree
    // of its own (the link to "/" leads out of it) and with the drive the
    // whole host (the link stays inside it): both are system entries.
    // With the drive the whole host the tree's DOS path runs through the
    // host's temporary directory, where the aliases of the test trees shift
    // as other tests make and remove theirs: the tree lies in a directory of
    // a prefix of its own, whose alias stays.
    std::string own =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/linkwalk-XXXXXX";
    ASSERT_TRUE(::mkdtemp(own.data()));
    const fixture::ScopedEnv tmp("TMPDIR", own);
    for (const bool wholeHost : {false, true}) {
        SCOPED_TRACE(wholeHost ? "C=/" : "C=<tree>");
        fixture::TempDir tree;
        tree.writeFile("c/START/A.LST", "10 PRINT\r\n");
        tree.writeFile("c/START/SUB/B.LST", "10 PRINT\r\n");
        const std::string start = tree / "c/START";
        ASSERT_EQ(::symlink("/", (start + "/WURZEL").c_str()), 0);
        ASSERT_EQ(::symlink("..", (start + "/SUB/HOCH").c_str()), 0); // back to START
        ASSERT_EQ(::symlink(start.c_str(), (start + "/SUB/ZURUECK").c_str()), 0);
        ASSERT_EQ(::symlink("KREIS2", (start + "/KREIS1").c_str()), 0); // a loop that
        ASSERT_EQ(::symlink("KREIS1", (start + "/KREIS2").c_str()), 0); // leads nowhere
        fixture::ScopedEnv drives("QOR_DRIVES", wholeHost ? "C=/" : "C=" + (tree / "c"));
        dos::resetDos();
        const std::optional<std::string> dosStart = dos::dosPathOf(start.c_str());
        ASSERT_TRUE(dosStart);
        ASSERT_FALSE(dos::changeDirectory(dosStart->c_str()).carry) << *dosStart;
        const std::string from = *treeStartPath();
        RecordingSink sink;
        EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
        EXPECT_EQ(
            sink.sortedFindings(),
            (std::vector<std::string>{"found " + from + "A.LST", "found " + from + "SUB\\B.LST"}));
        EXPECT_EQ(sink.between, 2);
    }
    dos::resetDos();
    fixture::removeTree(own);
}

TEST(TreeSearchCore, TheHostsChangesAreLookedAtOncePerDirectoryStepNotPerListing) {
    fixture::DriveC drive;
    constexpr int perDirectory = 20;
    const std::string dirs[] = {"", "A/", "B/", "B/C/"};
    for (const std::string& dir : dirs)
        for (int i = 0; i < perDirectory; ++i)
            drive.write(dir + "L" + std::to_string(i) + ".LST", "10 REM\r\n");
    RecordingSink sink;
    dos::resetHostCalls();
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
    EXPECT_EQ(sink.between, 4 * perDirectory);
    // A directory's listings are one step, and so are the files its search
    // for subdirectories passes over up to each subdirectory.
    EXPECT_LE(dos::hostCalls().checks, 3u * std::size(dirs));
    // Each listing's one status is the one after its open; the walk asks for
    // names and kinds only.
    EXPECT_LE(dos::hostCalls().stats, 4u * perDirectory + 3u * std::size(dirs));
}

TEST(TreeSearchCore, AListingSwappedBetweenItsFindAndItsOpenIsStillRefused) {
    // The swaps come right after the directory search gave the listing; the
    // walk runs as an ordinary user in a drive of its own.
    fixture::DriveC drive;
    for (const std::string& up : {drive.host(""), drive.host("..")})
        ASSERT_EQ(::chmod(up.c_str(), 0755), 0);
    ASSERT_EQ(::chown(drive.host("").c_str(), 65534, 65534), 0);
    const std::string root = drive.host("");
    const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
            fixture::writeFile(root + "/" + name + ".LST", "10 PRINT\r\n");
        fixture::writeFile(root + "/ZIEL.TXT", "10 PRINT\r\n");
        if (::mkfifo((root + "/ROHR").c_str(), 0600) != 0) return std::string("no fifo");
        dos::resetDos();
        dos::changeDirectory("C:\\");
        RecordingSink sink;
        sink.atBetween = [&] {
            const std::string listing = root + "/" + char('A' + sink.between - 1) + ".LST";
            switch (sink.between) {
            case 2: // a FIFO
                ::unlink(listing.c_str());
                ::mkfifo(listing.c_str(), 0600);
                break;
            case 3: // a link to a FIFO
                ::unlink(listing.c_str());
                ::symlink("ROHR", listing.c_str());
                break;
            case 4: // a directory
                ::unlink(listing.c_str());
                ::mkdir(listing.c_str(), 0700);
                break;
            case 5: // a link to a device outside the drive
                ::unlink(listing.c_str());
                ::symlink("/dev/zero", listing.c_str());
                break;
            case 6: // a link to a plain file in the drive: followed, as DOS shows it
                ::unlink(listing.c_str());
                ::symlink("ZIEL.TXT", listing.c_str());
                break;
            }
        };
        searchListings(treeRequest("PRINT"), sink);
        std::string lines;
        for (const std::string& f : sink.findings())
            lines += f + "\n";
        return lines;
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, "found \\A.LST\n"
                     "passed over \\B.LST 5 Permission denied\n"
                     "passed over \\C.LST 5 Permission denied\n"
                     "passed over \\D.LST 5 Permission denied\n"
                     "passed over \\E.LST 2 Invalid cross-device link\n"
                     "found \\F.LST\n"
                     "found \\G.LST\n");
}

TEST(TreeSearchCore, EveryLevelGoesOnAfterASubtreeOfMoreDirectoriesThanTheCacheKeeps) {
    fixture::DriveC drive;
    constexpr int wide = 150;
    drive.write("A.LST", "10 PRINT\r\n");
    for (int i = 0; i < wide; ++i)
        drive.write("M/W/D" + std::to_string(i) + "/IN.LST", "10 PRINT\r\n");
    drive.write("M/MITTE.LST", "10 PRINT\r\n");
    drive.write("M/X/NACH.LST", "10 PRINT\r\n");
    drive.write("Z/LETZT.LST", "10 PRINT\r\n");
    RecordingSink sink;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
    const std::vector<std::string> found = sink.findings();
    EXPECT_EQ(found.size(), std::size_t(wide + 4));
    for (const char* entry : {"found \\A.LST", "found \\M\\MITTE.LST", "found \\M\\X\\NACH.LST",
                              "found \\Z\\LETZT.LST"})
        EXPECT_NE(std::find(found.begin(), found.end(), entry), found.end()) << entry;
    EXPECT_LE(dos::knownDirectoryCount(), 64u + 4u);
}

TEST(TreeSearchCore, AStopEndsTheWalkWhereItIsAskedAndPutsTheTransferAddressBack) {
    fixture::DriveC drive;
    for (int i = 0; i < 4; ++i) {
        drive.write("L" + std::to_string(i) + ".LST", "10 PRINT\r\n");
        drive.write("SUB/S" + std::to_string(i) + ".LST", "10 PRINT\r\n");
    }
    unsigned char outer[dos::DTA_SIZE] = {};
    dos::setDta(outer);
    RecordingSink sink;
    sink.stopAfter = 3;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Stopped);
    EXPECT_EQ(sink.between, 3);
    EXPECT_EQ(sink.findings().size(), 2u) << "the third listing is not read";
    EXPECT_EQ(dos::getDta(), static_cast<void*>(outer));
    dos::setDta(nullptr);
}

TEST(FlatSearchCore, TheNamedListingsInOrderWhatIsNoOrdinaryFileSkipped) {
    fixture::DriveC drive;
    drive.write("EINS.LST", "10 PRINT\r\n");
    drive.write("ZWEI.LST", "10 REM\r\n");
    drive.write("DREI.LST", "10 PRINT\r\n");
    drive.write(".HIDDEN.LST", "10 PRINT\r\n");
    drive.write("SUB/INNER.LST", "10 PRINT\r\n");
    drive.mkdir("ORDNER.LST");
    drive.write("BAD.LST", "10 PRINT\r\n");
    dos::failOpen("BAD.LST");
    RecordingSink sink;
    const SearchRequest request =
        flatRequest("PRINT", {"DREI.LST", "ZWEI.LST", "FEHLT.LST", ".HIDDEN.LST", "ORDNER.LST",
                              "BAD.LST", "EINS.LST"});
    EXPECT_EQ(searchListings(request, sink), SearchEnd::Completed);
    EXPECT_EQ(sink.findings(),
              (std::vector<std::string>{"found DREI.LST", "passed over BAD.LST 5 Permission denied",
                                        "found EINS.LST"}));
    EXPECT_EQ(sink.between, 7) << "once before each named listing";
}

TEST(FlatSearchCore, CaseIgnoredWithTheFoldedStringAndAStopBetweenListings) {
    fixture::DriveC drive;
    drive.write("A.LST", "10 print \xE4rger\r\n");
    drive.write("B.LST", "10 PRINT \xC4RGER\r\n");
    SearchRequest request = flatRequest("PRINT \xC4RGER", {"A.LST", "B.LST"});
    request.matchCase = false;
    RecordingSink sink;
    searchListings(request, sink);
    EXPECT_EQ(sink.findings(), (std::vector<std::string>{"found A.LST", "found B.LST"}));

    request.matchCase = true;
    RecordingSink matching;
    searchListings(request, matching);
    EXPECT_EQ(matching.findings(), std::vector<std::string>{"found B.LST"});

    RecordingSink stopping;
    stopping.stopAfter = 1;
    EXPECT_EQ(searchListings(request, stopping), SearchEnd::Stopped);
    EXPECT_TRUE(stopping.findings().empty());
}

// A listing of `blocks` DOS blocks without a hit, then one line with PRINT.
std::string longListing(int blocks) {
    std::string bytes;
    const std::string line = "10 REM fuellzeile\r\n";
    while (bytes.size() < std::size_t(blocks) * std::size_t(listingBlockSize))
        bytes += line;
    return bytes + "20 PRINT\r\n";
}

TEST(TreeSearchCore, TheStopIsAskedBeforeEachDirectory) {
    fixture::DriveC drive;
    drive.write("D0/A.LST", "10 PRINT\r\n");
    drive.write("D1/B.LST", "10 PRINT\r\n");
    drive.write("D2/C.LST", "10 PRINT\r\n");
    drive.write("TOP.LST", "10 PRINT\r\n");
    RecordingSink whole;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), whole), SearchEnd::Completed);
    EXPECT_EQ(whole.steps, 4) << "the start directory and its three below";

    // Asked before D1 (the third directory) is searched: D0's hit is in,
    // nothing after it.
    RecordingSink stopping;
    stopping.stopAtStep = 3;
    EXPECT_EQ(searchListings(treeRequest("PRINT"), stopping), SearchEnd::Stopped);
    EXPECT_EQ(stopping.findings(), std::vector<std::string>{"found \\D0\\A.LST"});
}

TEST(TreeSearchCore, AWalkOfEmptyDirectoriesIsStoppedWithoutAListing) {
    fixture::DriveC drive;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 5; ++b)
            drive.mkdir("A" + std::to_string(a) + "/B" + std::to_string(b));
    RecordingSink sink;
    sink.stopAtStep = 10;
    const std::uint64_t readsBefore = dos::directoryReadCount();
    EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Stopped);
    EXPECT_EQ(sink.steps, 10);
    EXPECT_EQ(sink.between, 0);
    EXPECT_LT(dos::directoryReadCount() - readsBefore, 20u) << "the walk went on after the stop";
}

// In both searches a long listing asks the sink every blocksBetweenSteps
// blocks, whatever its size, and a stop there ends the search at once: the
// listing counts as not found and nothing is told of it.
TEST(SearchCore, ALongListingAsksTheStopEveryFewBlocks) {
    constexpr int blocks = 10 * blocksBetweenSteps + 3;
    fixture::DriveC drive;
    drive.write("LANG.LST", longListing(blocks));
    for (const SearchScope scope : {SearchScope::Tree, SearchScope::Flat}) {
        SCOPED_TRACE(scope == SearchScope::Tree ? "tree" : "flat");
        // The scan of the walk's own thread: on workers the stop inside a
        // listing is their own flag (threads_test).
        SearchRequest request =
            scope == SearchScope::Tree ? treeRequest("PRINT") : flatRequest("PRINT", {"LANG.LST"});
        request.threads = 1;
        RecordingSink whole;
        EXPECT_EQ(searchListings(request, whole), SearchEnd::Completed);
        EXPECT_EQ(whole.findings().size(), 1u);
        std::vector<std::uint64_t> atBlocks = whole.bytesAtStep;
        if (scope == SearchScope::Tree) atBlocks.erase(atBlocks.begin()); // the start directory
        ASSERT_GE(atBlocks.size(), 9u);
        for (std::size_t k = 1; k < atBlocks.size(); ++k)
            EXPECT_LE(atBlocks[k] - atBlocks[k - 1],
                      std::uint64_t(blocksBetweenSteps) * std::uint64_t(listingBlockSize))
                << "between step " << k - 1 << " and " << k;

        RecordingSink stopping;
        stopping.stopAtStep = scope == SearchScope::Tree ? 3 : 2;
        const std::uint64_t start = dos::bytesReadCount();
        EXPECT_EQ(searchListings(request, stopping), SearchEnd::Stopped);
        EXPECT_TRUE(stopping.findings().empty()) << stopping.findings().front();
        EXPECT_LE(dos::bytesReadCount() - start,
                  std::uint64_t(3 * blocksBetweenSteps) * std::uint64_t(listingBlockSize));
    }
}

} // namespace
