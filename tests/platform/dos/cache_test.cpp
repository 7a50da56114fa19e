// Directory listings are read once and kept until their directory changes.
#include "dos_tree.h"

#include <fcntl.h>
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

class Cache : public DosTree {};

TEST_F(Cache, ABigDirectoryIsReadOnceNotOncePerLookup) {
    createEmptyFiles(tree.makeDir("BIG"), 10000);
    letTimeStampsSettle();
    dos::resetDos();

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

TEST_F(Cache, AChangedDirectoryIsReadAgain) {
    tree.writeFile("DIR/ONE.LST", "");
    letTimeStampsSettle();
    dos::resetDos();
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

TEST_F(Cache, ASearchStateFromBeforeAResetEndsTheSearch) {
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

} // namespace
