// The owner of a host descriptor: it closes what it holds when it ends or is
// given another, hands it on by move or release, and keeps errno when it
// closes.
#include "platform/dos/host_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

int openNull() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

TEST(HostDescriptor, ClosesWhatItHoldsOnEveryWayOut) {
    int fd = openNull();
    { const dos::HostDescriptor held(fd); }
    EXPECT_FALSE(isOpen(fd)) << "the end of its owner";

    fd = openNull();
    const int second = openNull();
    {
        dos::HostDescriptor held(fd);
        held.reset(second);
        EXPECT_FALSE(isOpen(fd)) << "a new one given";
        EXPECT_TRUE(isOpen(second));
    }
    EXPECT_FALSE(isOpen(second));

    fd = openNull();
    {
        dos::HostDescriptor a(fd);
        dos::HostDescriptor b(std::move(a));
        EXPECT_FALSE(a.valid());
        EXPECT_EQ(b.get(), fd);
        dos::HostDescriptor c;
        c = std::move(b);
        EXPECT_TRUE(isOpen(fd)) << "moved, not closed";
    }
    EXPECT_FALSE(isOpen(fd)) << "closed once, by its last owner";

    fd = openNull();
    {
        dos::HostDescriptor held(fd);
        EXPECT_EQ(held.release(), fd);
        EXPECT_FALSE(held.valid());
    }
    EXPECT_TRUE(isOpen(fd)) << "handed on";
    ::close(fd);
}

TEST(HostDescriptor, ClosingKeepsErrno) {
    dos::HostDescriptor held(openNull());
    errno = EXDEV;
    held.reset();
    EXPECT_EQ(errno, EXDEV);
}

} // namespace
