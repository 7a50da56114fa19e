// The search core on its own, with no window: a request carried out on a
// drive C: of the test's own, every call of the sink recorded in order.
#include "fixture/drive_c.h"
#include "search/search.h"
#include "search/tree_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Records every call as a line: "found X", "passed over X 5", "too deep X",
// "between"; stops after `stopAfter` calls of betweenListings when set.
class RecordingSink : public SearchSink {
  public:
    void listingFound(const std::string& entry) override { calls.push_back("found " + entry); }
    void listingPassedOver(const std::string& entry, std::uint16_t dosError) override {
        calls.push_back("passed over " + entry + " " + std::to_string(dosError));
    }
    void directoryPassedOver(const std::string& path, DirectoryPassOver reason) override {
        EXPECT_EQ(reason, DirectoryPassOver::TooDeep);
        calls.push_back("too deep " + path);
    }
    void betweenListings() override {
        ++between;
        bytesAtBetween.push_back(dos::bytesReadCount());
        calls.push_back("between");
    }
    bool stopRequested() override { return stopAfter >= 0 && between >= stopAfter; }

    // The calls other than "between", in order.
    std::vector<std::string> findings() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c != "between") out.push_back(c);
        return out;
    }

    std::vector<std::string> calls;
    std::vector<std::uint64_t> bytesAtBetween;
    int between = 0;
    int stopAfter = -1;
};

SearchRequest treeRequest(const std::string& text, std::optional<int> levelLimit = 15) {
    SearchRequest r;
    r.searchString = text;
    r.scope = SearchScope::Tree;
    r.startDirectory = treeStartPath().value_or("?");
    r.levelLimit = levelLimit;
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
    RecordingSink sink;
    const std::uint64_t start = dos::bytesReadCount();
    searchListings(treeRequest("PRINT"), sink);
    ASSERT_EQ(sink.bytesAtBetween.size(), std::size_t(listings));
    for (int k = 0; k < listings; ++k)
        EXPECT_EQ(sink.bytesAtBetween[std::size_t(k)] - start, std::uint64_t(k) * bytes.size())
            << "before listing " << k;
}

TEST(TreeSearchCore, TheLevelLimitPassesDeeperDirectoriesOverAndGoesOn) {
    fixture::DriveC drive;
    drive.write(nested(15) + "TIEF.LST", "10 PRINT\r\n");
    drive.write(nested(17) + "ZU_TIEF.LST", "10 PRINT\r\n");
    drive.write("Z/DANACH.LST", "10 PRINT\r\n");
    drive.write("OBEN.LST", "10 PRINT\r\n");
    {
        RecordingSink sink;
        EXPECT_EQ(searchListings(treeRequest("PRINT"), sink), SearchEnd::Completed);
        std::vector<std::string> found = sink.findings();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{
                             "found " + dosPath(nested(15) + "TIEF.LST"),
                             "found \\OBEN.LST",
                             "found \\Z\\DANACH.LST",
                             "too deep " + dosPath(nested(16)),
                         }));
    }
    {
        RecordingSink sink;
        searchListings(treeRequest("PRINT", std::nullopt), sink);
        const std::vector<std::string> found = sink.findings();
        EXPECT_EQ(
            std::count(found.begin(), found.end(), "found " + dosPath(nested(17) + "ZU_TIEF.LST")),
            1)
            << "no limit: the walk goes as deep as the tree";
        EXPECT_EQ(found.size(), 4u);
    }
}

TEST(TreeSearchCore, AListingThatCannotBeOpenedIsPassedOverAndTheWalkGoesOn) {
    fixture::DriveC drive;
    drive.write("A.LST", "10 PRINT\r\n");
    drive.write("SUB/BAD.LST", "10 PRINT\r\n");
    drive.write("SUB/GOOD.LST", "10 PRINT\r\n");
    dos::failOpen("BAD.LST");
    RecordingSink sink;
    searchListings(treeRequest("PRINT"), sink);
    std::vector<std::string> found = sink.findings();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"found \\A.LST", "found \\SUB\\GOOD.LST",
                                               "passed over \\SUB\\BAD.LST 5"}));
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
    EXPECT_EQ(sink.findings(), (std::vector<std::string>{"found DREI.LST", "passed over BAD.LST 5",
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

} // namespace
