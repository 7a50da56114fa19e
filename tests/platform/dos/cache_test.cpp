// Directory listings are read once and kept until their directory changes.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include "platform/dos/host_calls.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using dostest::DosTree;

// Listings read within a few milliseconds of their directory's last change
// are read again on their next use; waiting this long after building a tree
// lets a test count reads exactly.
void letTimeStampsSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void createEmptyFiles(const std::string& dir, int count) {
    for (int i = 0; i < count; ++i) {
        std::string path = dir + "/f" + std::to_string(i) + ".lst";
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
}

// Each test runs with directories watched by the host and with every kept
// listing checked by its directory's stamp (where the host cannot watch).
class Cache : public DosTree, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        DosTree::SetUp();
        dos::watchDirectories(GetParam());
    }
    // After a reset, the mode of the test again.
    void reset() {
        dos::resetDos();
        dos::watchDirectories(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Modes, Cache, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& mode) {
                             return std::string(mode.param ? "Watched" : "ByStamps");
                         });

TEST_P(Cache, ABigDirectoryIsReadOnceNotOncePerLookup) {
    createEmptyFiles(tree.makeDir("BIG"), 10000);
    letTimeStampsSettle();
    reset();

    std::uint64_t before = dos::directoryReadCount();
    ASSERT_TRUE(dos::hostPath("C:\\BIG\\F0.LST"));
    std::uint64_t afterFirst = dos::directoryReadCount();
    EXPECT_EQ(afterFirst - before, 2u); // the root and BIG

    for (int i = 0; i < 10000; i += 7) {
        std::string name = "C:\\BIG\\F" + std::to_string(i) + ".LST";
        ASSERT_TRUE(findOne(name, 0)) << name;
    }
    std::uint16_t last = 0;
    EXPECT_EQ(findAll("C:\\BIG\\*.LST", 0, &last).size(), 10000u);
    EXPECT_EQ(last, dos::ERROR_NO_MORE_FILES);
    EXPECT_EQ(dos::directoryReadCount(), afterFirst);
}

// A directory of more entries than all kept listings may hold together is
// not dropped while it is in use: opening its files one by one, through the
// root and beside another directory, reads it once.
TEST_P(Cache, ADirectoryLargerThanTheBudgetIsReadOnceWhileInUse) {
    createEmptyFiles(tree.makeDir("VIELE"), 60000);
    tree.writeFile("KLEIN/A.LST", "a");
    letTimeStampsSettle();
    reset();
    const std::uint64_t before = dos::directoryReadCount();
    for (int i = 0; i < 60000; i += 997) {
        const std::string name = "C:\\VIELE\\F" + std::to_string(i) + ".LST";
        const dos::Regs r = dos::openFile(name.c_str(), 0);
        ASSERT_FALSE(r.carry) << name;
        dos::closeFile(r.ax);
        ASSERT_TRUE(findOne("C:\\KLEIN\\A.LST", 0));
    }
    EXPECT_EQ(dos::directoryReadCount() - before, 3u); // the root, VIELE, KLEIN
}

// Of two such directories only the one used last is kept.
TEST_P(Cache, OfTwoDirectoriesLargerThanTheBudgetOnlyTheOneUsedLastIsKept) {
    createEmptyFiles(tree.makeDir("VIELE1"), 51000);
    createEmptyFiles(tree.makeDir("VIELE2"), 51000);
    letTimeStampsSettle();
    reset();
    ASSERT_TRUE(findOne("C:\\VIELE1\\F1.LST", 0));
    ASSERT_TRUE(findOne("C:\\VIELE2\\F1.LST", 0));
    EXPECT_EQ(dos::keptListingCount(), 2u); // the root and VIELE2
    const std::uint64_t before = dos::directoryReadCount();
    ASSERT_TRUE(findOne("C:\\VIELE2\\F2.LST", 0));
    EXPECT_EQ(dos::directoryReadCount(), before);
}

TEST_P(Cache, AChangedDirectoryIsReadAgain) {
    tree.writeFile("DIR/ONE.LST", "");
    letTimeStampsSettle();
    reset();
    EXPECT_EQ(findAll("C:\\DIR\\*.LST", 0), (std::vector<std::string>{"ONE.LST"}));
    std::uint64_t before = dos::directoryReadCount();
    EXPECT_TRUE(dos::hostPath("C:\\DIR\\ONE.LST"));
    EXPECT_EQ(dos::directoryReadCount(), before);

    // Changes right after a read show at once, however coarse the time stamps.
    tree.writeFile("DIR/TWO.LST", "");
    EXPECT_EQ(findAll("C:\\DIR\\*.LST", 0), (std::vector<std::string>{"ONE.LST", "TWO.LST"}));
    ASSERT_EQ(::unlink((tree / "DIR/ONE.LST").c_str()), 0);
    EXPECT_EQ(findAll("C:\\DIR\\*.LST", 0), (std::vector<std::string>{"TWO.LST"}));
    EXPECT_FALSE(dos::hostPath("C:\\DIR\\ONE.LST"));
    EXPECT_GT(dos::directoryReadCount(), before);
}

TEST_P(Cache, ASearchStateFromBeforeAResetEndsTheSearch) {
    for (const char* f : {"A.LST", "B.LST", "C.LST"})
        tree.writeFile(std::string("DIR/") + f, "");
    std::array<unsigned char, dos::DTA_SIZE> dta{};
    dos::setDta(dta.data());
    ASSERT_FALSE(dos::findFirst("C:\\DIR\\*.LST", 0).carry);
    // A search state from before a reset names no directory of the new run.
    dos::resetDos();
    dos::setDta(dta.data());
    dos::Regs r = dos::findNext();
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_NO_MORE_FILES);
}

TEST_P(Cache, ADirectoryRenamedAboveAKeptOneShowsWhatIsThereNow) {
    tree.writeFile("A/B/OLD.LST", "");
    letTimeStampsSettle();
    reset();
    EXPECT_EQ(findAll("C:\\A\\B\\*.LST", 0), (std::vector<std::string>{"OLD.LST"}));
    std::array<unsigned char, dos::DTA_SIZE> dta{};
    dos::setDta(dta.data());
    ASSERT_FALSE(dos::findFirst("C:\\A\\B\\*.*", 0).carry);
    // Another A with another B takes its place.
    ASSERT_EQ(::rename((tree / "A").c_str(), (tree / "A2").c_str()), 0);
    tree.writeFile("A/B/NEW.LST", "");
    tree.writeFile("A/B/NEXT.LST", "");
    EXPECT_EQ(findAll("C:\\A\\B\\*.LST", 0), (std::vector<std::string>{"NEW.LST", "NEXT.LST"}));
    EXPECT_EQ(findAll("C:\\A2\\B\\*.LST", 0), (std::vector<std::string>{"OLD.LST"}));
    // A search begun before goes on in what the path holds now.
    dos::setDta(dta.data());
    ASSERT_FALSE(dos::findNext().carry);
    EXPECT_EQ(dostest::foundIn(dta).name, "NEXT.LST");
    dos::setDta(nullptr);
}

TEST_P(Cache, AKeptListingIsOpenedWithoutAStatOfItsDirectories) {
    tree.writeFile("A/B/C/X.LST", "x");
    letTimeStampsSettle();
    reset();
    ASSERT_TRUE(findOne("C:\\A\\B\\C\\X.LST", 0));
    const std::uint64_t reads = dos::directoryReadCount();
    dos::resetHostCalls();
    for (int i = 0; i < 3; ++i) {
        dos::Regs open = dos::openFile("C:\\A\\B\\C\\X.LST", 0);
        ASSERT_FALSE(open.carry);
        dos::closeFile(open.ax);
    }
    EXPECT_EQ(dos::hostCalls().opens, 3u);
    EXPECT_EQ(dos::directoryReadCount(), reads) << "the listings are kept";
    if (GetParam()) {
        EXPECT_EQ(dos::hostCalls().stats, 3u) << "the open file's own status alone";
    } else {
        EXPECT_EQ(dos::hostCalls().stats, 3u * (1 + 4)) << "and a stamp of each directory";
    }
}

TEST_P(Cache, AFileOpenedAgainInItsDirectoryIsWhatThePathNamesNow) {
    tree.writeFile("A/B/X.LST", "old");
    tree.writeFile("A/B/Y.LST", "y");
    letTimeStampsSettle();
    reset();
    EXPECT_EQ(dostest::readDos("C:\\A\\B\\X.LST"), "old");
    EXPECT_EQ(dostest::readDos("C:\\A\\B\\Y.LST"), "y");
    // The directory on the way goes, another takes its name; then the file
    // goes and a directory of its name comes.
    ASSERT_EQ(::rename((tree / "A/B").c_str(), (tree / "A/C").c_str()), 0);
    tree.writeFile("A/B/X.LST", "new");
    EXPECT_EQ(dostest::readDos("C:\\A\\B\\X.LST"), "new");
    EXPECT_EQ(dostest::readDos("C:\\A\\C\\X.LST"), "old");
    EXPECT_EQ(dostest::readDos("C:\\A\\B\\Y.LST"), "<error 2>");
    ASSERT_EQ(::unlink((tree / "A/B/X.LST").c_str()), 0);
    tree.makeDir("A/B/X.LST");
    EXPECT_EQ(dostest::readDos("C:\\A\\B\\X.LST"), "<error 5>");
    // Another case or another drive letter names the same file.
    EXPECT_EQ(dostest::readDos("\\a\\c\\x.lst"), "old");
}

TEST_P(Cache, OnlyABoundedNumberOfListingsIsKept) {
    const int directories = int(3 * 64 / 2);
    for (int i = 0; i < directories; ++i)
        tree.writeFile("D" + std::to_string(i) + "/A.LST", "a");
    letTimeStampsSettle();
    reset();
    for (int i = 0; i < directories; ++i)
        ASSERT_TRUE(findOne("C:\\D" + std::to_string(i) + "\\A.LST", 0)) << i;
    EXPECT_LE(dos::keptListingCount(), 64u);
    EXPECT_GE(dos::keptListingCount(), 2u);
    // A dropped listing is read again when it is needed, and still right.
    tree.writeFile("D0/B.LST", "b");
    EXPECT_EQ(findAll("C:\\D0\\*.LST", 0), (std::vector<std::string>{"A.LST", "B.LST"}));
}

TEST_P(Cache, ADirectoryWhoseListingWentGivesItsPlaceBack) {
    const int directories = 5 * 64;
    for (int i = 0; i < directories; ++i)
        tree.writeFile("W/D" + std::to_string(i) + "/A.LST", "a");
    letTimeStampsSettle();
    reset();
    for (int i = 0; i < directories; ++i)
        ASSERT_TRUE(findOne("C:\\W\\D" + std::to_string(i) + "\\A.LST", 0)) << i;
    // The kept listings and the two directories above them: as many after
    // 320 directories as after 64.
    EXPECT_LE(dos::knownDirectoryCount(), 64u + 2u);
    // A place given back is found again by its path, and right.
    tree.writeFile("W/D0/B.LST", "b");
    EXPECT_EQ(findAll("C:\\W\\D0\\*.LST", 0), (std::vector<std::string>{"A.LST", "B.LST"}));
    EXPECT_EQ(findAll("C:\\W\\D1\\*.LST", 0), (std::vector<std::string>{"A.LST"}));
}

// A watched directory also shows what the stamps of its directory cannot:
// a file written and closed shows its new size at once.
TEST(CacheWatched, AFileWrittenAndClosedShowsItsNewSize) {
    fixture::TempDir tree;
    fixture::ScopedEnv drives("QOR_DRIVES", "C=" + tree.path());
    tree.writeFile("S.LST", "1234");
    dos::resetDos();
    auto size = [] {
        std::array<unsigned char, dos::DTA_SIZE> dta{};
        dos::setDta(dta.data());
        const bool found = !dos::findFirst("C:\\S.LST", 0).carry;
        dos::setDta(nullptr);
        return found ? dostest::foundIn(dta).size : 0xFFFFFFFFu;
    };
    EXPECT_EQ(size(), 4u);
    tree.writeFile("S.LST", "123456789");
    EXPECT_EQ(size(), 9u);
    dos::resetDos();
}

// A directory searched for names and kinds, as the tree search does, is
// watched for its names alone: a file written or touched there does not make
// it read again, while its details, once a find asks for them, are current.
// Each test runs as an ordinary user in the test's own tree, who makes the
// listings D\A.LST ("1234") and D\B.LST ("12") and so may change them.
class CacheOfNames : public DosTree {
  protected:
    // What went wrong in the user's run, a line each.
    struct Failures {
        std::string text;
        bool expect(bool ok, const std::string& what) {
            if (!ok) text += what + "\n";
            return ok;
        }
    };
    void asTester(const std::function<void(Failures&)>& body) {
        fixture::openForOthers(tree);
        ASSERT_EQ(::chmod(tree.path().c_str(), 0777), 0);
        const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
            tree.writeFile("D/A.LST", "1234");
            tree.writeFile("D/B.LST", "12");
            letTimeStampsSettle();
            dos::resetDos();
            Failures f;
            body(f);
            return f.text;
        });
        ASSERT_TRUE(seen.has_value()) << "the user's run did not end well";
        EXPECT_EQ(*seen, "");
    }
    static std::vector<std::string> names(const std::string& pattern) {
        std::vector<std::string> out;
        std::array<unsigned char, dos::DTA_SIZE> dta{};
        dos::setDta(dta.data());
        for (dos::Regs r = dos::findFirst(pattern.c_str(), 0, dos::FindDetail::NamesAndKinds);
             !r.carry; r = dos::findNext())
            out.push_back(dostest::foundIn(dta).name);
        dos::setDta(nullptr);
        return out;
    }
    std::uint32_t size(const std::string& path) {
        const auto found = findOne(path, 0);
        return found ? found->size : 0xFFFFFFFFu;
    }
};

TEST_F(CacheOfNames, AFileWrittenOrTouchedDoesNotMakeItReadAgain) {
    asTester([&](Failures& f) {
        const std::vector<std::string> both{"A.LST", "B.LST"};
        if (!f.expect(names("C:\\D\\*.LST") == both, "the listings at first")) return;
        const std::uint64_t reads = dos::directoryReadCount();
        tree.writeFile("D/B.LST", "12345");
        if (!f.expect(::utimensat(AT_FDCWD, (tree / "D/A.LST").c_str(), nullptr, 0) == 0,
                      "touch A.LST"))
            return;
        f.expect(names("C:\\D\\*.LST") == both, "the listings after the writes");
        f.expect(dos::directoryReadCount() == reads, "D not read again");
        // An entry made is a change of names.
        tree.writeFile("D/C.LST", "");
        f.expect(names("C:\\D\\*.LST") == std::vector<std::string>{"A.LST", "B.LST", "C.LST"},
                 "C.LST made is seen");
    });
}

TEST_F(CacheOfNames, DetailsChangedSinceShowInTheNextFullFind) {
    asTester([&](Failures& f) {
        if (!f.expect(names("C:\\D\\*.LST").size() == 2u, "the listings at first")) return;
        // A's status was asked for when the directory was read, B's was not.
        tree.writeFile("D/A.LST", "123456789");
        tree.writeFile("D/B.LST", "123");
        f.expect(size("C:\\D\\A.LST") == 9u, "A.LST's new size");
        f.expect(size("C:\\D\\B.LST") == 3u, "B.LST's new size");
        // Watched for the details now, and so it stays when its names change
        // and a find of names reads it again.
        tree.writeFile("D/C.LST", "");
        if (!f.expect(names("C:\\D\\*.LST").size() == 3u, "C.LST made is seen")) return;
        tree.writeFile("D/A.LST", "1");
        tree.writeFile("D/B.LST", "12345");
        f.expect(size("C:\\D\\A.LST") == 1u, "A.LST's size after the names changed");
        f.expect(size("C:\\D\\B.LST") == 5u, "B.LST's size after the names changed");
    });
}

TEST_F(CacheOfNames, TheDatesOfADirectoryAndOfItsSubdirectoryShowAsTheyAreNow) {
    asTester([&](Failures& f) {
        tree.makeDir("D/SUB");
        letTimeStampsSettle();
        dos::resetDos();
        if (!f.expect(names("C:\\D\\*.LST").size() == 2u, "the listings at first")) return;
        // 15 June 2001, noon: the same day in every time zone near ours.
        const timespec noon[2] = {{992606400, 0}, {992606400, 0}};
        for (const char* dir : {"D", "D/SUB"})
            if (!f.expect(::utimensat(AT_FDCWD, (tree / dir).c_str(), noon, 0) == 0,
                          std::string("the date of ") + dir))
                return;
        constexpr std::uint16_t june15th2001 = (21 << 9) | (6 << 5) | 15;
        const auto self = findOne("C:\\D\\.", dos::ATTR_DIRECTORY);
        const auto sub = findOne("C:\\D\\SUB", dos::ATTR_DIRECTORY);
        if (!f.expect(self && sub, "D\\. and D\\SUB found")) return;
        f.expect(self->date == june15th2001, "D's date");
        f.expect(sub->date == june15th2001, "SUB's date");
    });
}

// A forked child sees what changes, and leaves the parent the news of it.
TEST(CacheWatched, AForkedChildLeavesTheParentItsChanges) {
    fixture::TempDir tree;
    fixture::ScopedEnv drives("QOR_DRIVES", "C=" + tree.path());
    tree.writeFile("ONE.LST", "");
    dos::resetDos();
    auto names = [] {
        std::vector<std::string> out;
        std::array<unsigned char, dos::DTA_SIZE> dta{};
        dos::setDta(dta.data());
        for (dos::Regs r = dos::findFirst("C:\\*.LST", 0); !r.carry; r = dos::findNext())
            out.push_back(dostest::foundIn(dta).name);
        dos::setDta(nullptr);
        return out;
    };
    ASSERT_EQ(names(), (std::vector<std::string>{"ONE.LST"}));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open((tree / "TWO.LST").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
        const bool seen = names() == std::vector<std::string>{"ONE.LST", "TWO.LST"};
        ::_exit(seen ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child sees it";
    EXPECT_EQ(names(), (std::vector<std::string>{"ONE.LST", "TWO.LST"}))
        << "and so does the parent";
    dos::resetDos();
}

} // namespace
