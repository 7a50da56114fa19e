// Task start-up, the handle count and global memory.
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/kernel/kernel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Kernel state outlives a test within the process, so it is reset on both sides of each one; the
// DOS state is reset afterwards only.
class Kernel : public ::testing::Test {
  protected:
    void SetUp() override { kernel::resetKernel(); }
    void TearDown() override {
        kernel::resetKernel();
        dos::resetDos();
    }
};

TEST_F(Kernel, InitTaskGivesAnInstanceThatDiffersBetweenCopies) {
    TaskInfo info;
    ASSERT_TRUE(InitTask(&info));
    EXPECT_NE(info.instance, 0);
    EXPECT_STREQ(info.commandLine, "");
    EXPECT_EQ(info.showCommand, 1);
    EXPECT_TRUE(InitApp(info.instance));
    EXPECT_FALSE(InitApp(0));
    // The first word is the program itself and is left out; the others are joined by one blank,
    // without quotes.
    const char* const argv[] = {"/usr/bin/prog", "C:\\A.LST", "two words"};
    kernel::setCommandLine(3, argv);
    TaskInfo withWords;
    InitTask(&withWords);
    EXPECT_STREQ(withWords.commandLine, "C:\\A.LST two words");
    kernel::setCommandLine(1, argv);
    InitTask(&withWords);
    EXPECT_STREQ(withWords.commandLine, "");
    TaskInfo again;
    InitTask(&again);
    EXPECT_EQ(again.instance, info.instance); // one task, one instance

    // A second copy running at the same time (another process) gets another one.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The forked child starts with a copy of the parent's kernel state and must drop it before
        // InitTask, or it would report the parent's instance.
        kernel::resetKernel();
        TaskInfo mine;
        InitTask(&mine);
        ssize_t n = ::write(pipeFds[1], &mine.instance, sizeof mine.instance);
        ::_exit(n == sizeof mine.instance ? 0 : 1);
    }
    HINSTANCE other = 0;
    ASSERT_EQ(::read(pipeFds[0], &other, sizeof other), ssize_t(sizeof other));
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    EXPECT_NE(other, 0);
    EXPECT_NE(other, info.instance);
}

TEST_F(Kernel, SetHandleCountRaisesTheNumberOfFiles) {
    // The result is the count kept within 20 to 255: 24 stays, 5 is raised and 60000 is cut.
    EXPECT_EQ(SetHandleCount(24), 24);
    EXPECT_EQ(SetHandleCount(5), 20);
    EXPECT_EQ(SetHandleCount(60000), 255);
}

TEST_F(Kernel, GlobalMemoryBlocksBehindHandles) {
    HGLOBAL zeroed = GlobalAlloc(GHND, 100);
    ASSERT_NE(zeroed, 0);
    EXPECT_EQ(GlobalSize(zeroed), 100u);
    auto* p = static_cast<unsigned char*>(GlobalLock(zeroed));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(p[i], 0) << i;
    // A pattern that is not zero tells kept bytes from new ones after the block grows: byte 99 is
    // the last old one, byte 100 the first new one.
    std::memset(p, 0xAB, 100);
    EXPECT_FALSE(GlobalUnlock(zeroed)); // no longer locked
    EXPECT_FALSE(GlobalUnlock(zeroed)); // was not locked

    // Growing keeps the contents and zero-fills the rest.
    ASSERT_EQ(GlobalReAlloc(zeroed, 200, GMEM_MOVEABLE | GMEM_ZEROINIT), zeroed);
    EXPECT_EQ(GlobalSize(zeroed), 200u);
    // Locked again because growing may have moved the block. This lock also has to stay for the
    // refusals below.
    p = static_cast<unsigned char*>(GlobalLock(zeroed));
    EXPECT_EQ(p[99], 0xAB);
    EXPECT_EQ(p[100], 0);
    // A locked block cannot move unless the caller allows it.
    EXPECT_EQ(GlobalReAlloc(zeroed, 1 << 20, 0), 0);
    EXPECT_EQ(GlobalSize(zeroed), 200u);
    // GlobalFree gives 0 on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(zeroed), zeroed); // locked: stays
    GlobalUnlock(zeroed);
    EXPECT_EQ(GlobalFree(zeroed), 0);

    // Freed handles are invalid; everything on a bad handle fails quietly.
    for (HGLOBAL bad : {HGLOBAL(0), zeroed, HGLOBAL(0xFFFF)}) {
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_EQ(GlobalSize(bad), 0u);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalReAlloc(bad, 10, GMEM_MOVEABLE), 0);
        // For handle 0 this equals the result of a successful free, so only the other two show a
        // failure here.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0xFFFFFFFFu), 0); // far too large
}

TEST_F(Kernel, HandlesAreDistinctAndReused) {
    std::set<HGLOBAL> handles;
    for (int i = 0; i < 1000; ++i) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
        ASSERT_NE(h, 0);
        EXPECT_TRUE(handles.insert(h).second);
    }
    HGLOBAL first = *handles.begin();
    EXPECT_EQ(GlobalFree(first), 0);
    // The freed handle is given out again, even for a block of 0 bytes, which can still be locked.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), first);
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_NE(GlobalLock(first), nullptr);
}

} // namespace
