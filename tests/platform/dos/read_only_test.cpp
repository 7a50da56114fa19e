// The read-only bit: whether the effective user may write the entry, taken
// from the entry's one status as the kernel would decide it, with the host
// asked only where the status cannot tell; and mounts, over an entry's file
// system or over a kept directory, seen at once.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include "platform/dos/host_calls.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

using dostest::DosTree;

constexpr int kCannot = 254; // the child could not set its test up

// Runs `check` in a child of its own mount namespace (as root); its result,
// kCannot where that namespace cannot be had.
int inOwnMounts(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(kCannot);
        ::_exit(check() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class ReadOnly : public DosTree {
  protected:
    std::uint8_t attributesOf(const std::string& dosPath) {
        auto found = findOne(dosPath, 0x16);
        return found ? found->attributes : 0xFF;
    }
};

TEST_F(ReadOnly, AnOrdinaryUserByTheBitsThatApplyAskingOnlyWhereTheyCannotTell) {
    struct Case {
        const char* name;
        mode_t mode;
        bool own; // owned by the user who looks (root: chowned to nobody)
        bool readOnly;
    };
    const Case cases[] = {
        {"own644.lst", 0644, true, false},  {"own444.lst", 0444, true, true},
        {"own222.lst", 0222, true, false},  {"root644.lst", 0644, false, true},
        {"root600.lst", 0600, false, true}, {"root666.lst", 0666, false, false},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        const std::string path = tree.writeFile(std::string("ro/") + c.name, "");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        if (root && c.own) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
    }
    fixture::openForOthers(tree);
    const int result = fixture::runUnprivileged([&] {
        dos::resetDos();
        dos::resetHostCalls();
        int i = 1;
        for (const Case& c : cases) {
            ++i;
            if (!c.own && !root) continue; // nobody else to own it
            const std::string name = std::string("C:\\RO\\") + c.name;
            const std::uint8_t a = attributesOf(name);
            if (a == 0xFF) return 100 + i;
            if (bool(a & dos::ATTR_READONLY) != c.readOnly) return i;
        }
        // Only the entry others may write was asked about.
        if (dos::hostCalls().accesses != (root ? 1u : 0u)) return 99;
        return 0;
    });
    EXPECT_EQ(result, 0) << "the case after the first one that failed, counted from 2";
}

TEST_F(ReadOnly, RootMayWriteEverythingAndIsNeverAsked) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    tree.writeFile("A.LST", "");
    ASSERT_EQ(::chmod((tree / "A.LST").c_str(), 0444), 0);
    tree.makeDir("DIR");
    ASSERT_EQ(::chmod((tree / "DIR").c_str(), 0555), 0);
    dos::resetDos();
    dos::resetHostCalls();
    EXPECT_EQ(attributesOf("C:\\A.LST") & dos::ATTR_READONLY, 0);
    EXPECT_EQ(attributesOf("C:\\DIR") & dos::ATTR_READONLY, 0);
    EXPECT_EQ(dos::hostCalls().accesses, 0u);
}

TEST_F(ReadOnly, AReadOnlyMountAndAnImmutableFileRefuseRootToo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    tree.writeFile("RO/A.LST", "");
    tree.writeFile("RW/B.LST", "");
    tree.writeFile("RW/FIXED.LST", "");
    const std::string fixedPath = tree / "RW/FIXED.LST";
    const int fixed = ::open(fixedPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fixed, 0);
    int flags = 0;
    const bool immutable = ::ioctl(fixed, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fixed, FS_IOC_SETFLAGS, &flags) == 0);
    const std::string ro = tree / "RO";
    const int result = inOwnMounts([&] {
        if (::mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return kCannot;
        dos::resetDos();
        if (!(attributesOf("C:\\RO\\A.LST") & dos::ATTR_READONLY)) return 1;
        if (attributesOf("C:\\RW\\B.LST") & dos::ATTR_READONLY) return 2;
        if (immutable && !(attributesOf("C:\\RW\\FIXED.LST") & dos::ATTR_READONLY)) return 3;
        return 0;
    });
    if (immutable) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fixed, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fixed);
    if (result == kCannot) GTEST_SKIP() << "no mount namespace or bind mount here";
    EXPECT_EQ(result, 0);
    if (!immutable) std::fprintf(stderr, "(no immutable flag on this file system)\n");
}

TEST_F(ReadOnly, AMountOverAKeptDirectoryShowsAtOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    tree.writeFile("M/BELOW.LST", "");
    const std::string over = tree / "M";
    const int result = inOwnMounts([&] {
        dos::resetDos();
        const auto before = findAll("C:\\M\\*.LST", 0);
        if (before != std::vector<std::string>{"BELOW.LST"}) return 1;
        if (::mount("none", over.c_str(), "tmpfs", 0, nullptr) != 0) return kCannot;
        const int fd = ::open((over + "/ON.LST").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return 2;
        ::close(fd);
        if (findAll("C:\\M\\*.LST", 0) != std::vector<std::string>{"ON.LST"}) return 3;
        // The search holds nothing open on the mount: it can go.
        if (::umount(over.c_str()) != 0) return 5;
        if (findAll("C:\\M\\*.LST", 0) != std::vector<std::string>{"BELOW.LST"}) return 4;
        return 0;
    });
    if (result == kCannot) GTEST_SKIP() << "no mount namespace or tmpfs mount here";
    EXPECT_EQ(result, 0);
}

} // namespace
