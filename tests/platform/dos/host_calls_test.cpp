// The host call counters: what opening, reading and listing cost shows up in
// them, and both resets clear them.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include "platform/dos/host_calls.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using dostest::DosTree;

class HostCallCounts : public DosTree {};

std::uint64_t total(const dos::HostCalls& c) {
    return c.stats + c.accesses + c.opens + c.reads;
}

TEST_F(HostCallCounts, OpenReadAndListingAreCountedAndResetClears) {
    tree.writeFile("DIR/A.LST", std::string(5000, 'x'));
    tree.writeFile("DIR/B.LST", "y");
    tree.writeFile("DIR/C.LST", "z");
    // Listings read right after their directory changed are read again on
    // their next use; past that window the cached open below is exact.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));

    // A first open reads the listings of the root and of DIR: both
    // directories are opened and each of their entries is looked at.
    dos::resetHostCalls();
    dos::Regs open = dos::openFile("C:\\DIR\\A.LST", 0);
    ASSERT_FALSE(open.carry);
    ASSERT_FALSE(dos::closeFile(open.ax).carry);
    const dos::HostCalls first = dos::hostCalls();
    EXPECT_EQ(first.opens, 3u) << "two directories and the file";
    EXPECT_GE(first.stats, 4u) << "DIR and the three listings";
    EXPECT_EQ(first.reads, 0u);

    // With the listings cached, an open opens the file alone.
    dos::resetHostCalls();
    EXPECT_EQ(total(dos::hostCalls()), 0u);
    open = dos::openFile("C:\\DIR\\A.LST", 0);
    ASSERT_FALSE(open.carry);
    EXPECT_EQ(dos::hostCalls().opens, 1u);

    char buffer[2048];
    for (dos::Regs r{1}; r.ax != 0;) {
        r = dos::readFile(open.ax, buffer, sizeof buffer);
        ASSERT_FALSE(r.carry);
    }
    EXPECT_GE(dos::hostCalls().reads, 1u);
    ASSERT_FALSE(dos::closeFile(open.ax).carry);

    dos::resetDos();
    EXPECT_EQ(total(dos::hostCalls()), 0u);
}

} // namespace
