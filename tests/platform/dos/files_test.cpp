// Open, read and close: exact bytes, DOS error codes, the handle table and
// the test hooks; nothing ever blocks.
#include "dos_tree.h"
#include "platform/dos/testing.h"

#include "platform/dos/host_calls.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using dostest::DosTree;

// Each byte is its index times 7, plus one for each full 251 bytes, cut to 8 bits. Without the
// second term the data would repeat every 256 bytes, and a block read twice or skipped could go
// unnoticed: byte 0 is 0, but byte 256 is 1792 + 1, cut to 1. A shorter pattern is the start of a
// longer one, which the tests that break off after 3000 of 5000 bytes rely on.
std::string bytePattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = char((i * 7 + i / 251) & 0xFF);
    return s;
}

// Reads a whole open file in blocks; stops at end of data or a failed read.
std::string readAll(std::uint16_t handle, std::uint16_t block, bool* failed = nullptr) {
    std::string out;
    std::string buffer(block, '\0');
    for (;;) {
        dos::Regs r = dos::readFile(handle, buffer.data(), block);
        if (r.carry) {
            // Only ever set, never cleared: the caller sets it to false before the call. The bytes
            // read before the failure are still returned.
            if (failed) *failed = true;
            break;
        }
        // Only a count of zero ends the loop. A block shorter than asked for is appended and
        // reading goes on.
        if (r.ax == 0) break;
        out.append(buffer.data(), r.ax);
    }
    return out;
}

class Files : public DosTree {};

TEST_F(Files, ABlockwiseReadGivesExactlyTheFilesBytes) {
    // Around the host's read sizes too: 4 KB first, 128 KB after.
    const std::size_t sizes[] = {0,    1,     2047,   2048,   2049,   4095,  4096,
                                 4097, 10000, 135167, 135168, 135169, 400000};
    // 65535 is the largest count a 16-bit register holds. 3000 does not divide 4096, so the second
    // block, bytes 3000 to 5999, crosses the end of the first host read. The sizes around 135168
    // do the same for the second one: 4096 + 131072 = 135168.
    for (std::uint16_t block : {2048, 1, 3000, 65535}) {
        for (std::size_t size : sizes) {
            // One call for each byte is slow, so single bytes are read only from the smaller
            // files, which still pass the 4096 boundary.
            if (block == 1 && size > 10000) continue;
            std::string bytes = bytePattern(size);
            tree.writeFile("data.bin", bytes);
            dos::Regs open = dos::openFile("C:\\DATA.BIN", 0);
            ASSERT_FALSE(open.carry) << size;
            EXPECT_GE(open.ax, 5);
            // The counter runs on over all files, so only its difference tells what this file
            // added.
            std::uint64_t before = dos::bytesReadCount();
            EXPECT_EQ(readAll(open.ax, block), bytes) << size << " in blocks of " << block;
            EXPECT_EQ(dos::bytesReadCount() - before, size);
            EXPECT_FALSE(dos::closeFile(open.ax).carry);
        }
    }
}

// Reads a whole open file by held reads, keeping `keep` bytes each time and
// checking that they are the last ones given before.
std::string readAllHeld(std::uint16_t handle, std::uint16_t most, std::uint16_t keep,
                        bool* failed = nullptr) {
    std::string out;
    for (;;) {
        const unsigned char* bytes = nullptr;
        // No more can be kept than was given so far. With `keep` at 262 and reads of 2048 bytes,
        // the first call keeps 0 and the second 262; with reads of 1 byte the kept part grows by
        // one each call.
        const std::uint16_t kept = std::uint16_t(std::min<std::size_t>(keep, out.size()));
        dos::Regs r = dos::readFileHeld(handle, most, kept, bytes);
        // The kept bytes must lie directly before the new ones in memory. This is checked before
        // the carry and the zero count are looked at, so it also covers the call that fails or
        // meets the end, if that call gives a pointer.
        if (bytes && kept > 0) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) - kept, kept),
                      out.substr(out.size() - kept))
                << "kept before byte " << out.size();
        }
        if (r.carry) {
            if (failed) *failed = true;
            break;
        }
        if (r.ax == 0) break;
        EXPECT_LE(r.ax, most);
        // The bytes are copied out before the next call; the pointer is not used after it.
        out.append(reinterpret_cast<const char*>(bytes), r.ax);
    }
    return out;
}

TEST_F(Files, AHeldReadGivesTheFilesBytesAndKeepsTheLastOnes) {
    const std::size_t sizes[] = {0, 1, 2048, 4095, 4096, 4097, 135167, 135168, 135169, 400000};
    // `most` limits the new bytes alone: 65535 new and 2048 kept bytes together are more than 16
    // bits can count.
    for (std::uint16_t most : {2048, 1, 32768, 65535}) {
        for (std::uint16_t keep : {0, 1, 262, 2048}) {
            for (std::size_t size : sizes) {
                if (most == 1 && size > 5000) continue;
                const std::string bytes = bytePattern(size);
                tree.writeFile("data.bin", bytes);
                dos::Regs open = dos::openFile("C:\\DATA.BIN", 0);
                ASSERT_FALSE(open.carry) << size;
                const std::uint64_t before = dos::bytesReadCount();
                EXPECT_EQ(readAllHeld(open.ax, most, keep), bytes)
                    << size << " by " << most << " keeping " << keep;
                // Kept bytes are handed out again but counted once, so the difference is the file
                // size whatever `keep` is.
                EXPECT_EQ(dos::bytesReadCount() - before, size);
                EXPECT_FALSE(dos::closeFile(open.ax).carry);
            }
        }
    }
}

TEST_F(Files, AHeldReadFailsWhereTheHookSaysAndKeepsItsBytes) {
    tree.writeFile("A.LST", bytePattern(5000));
    // 3000 is no multiple of 2048, so a short read has to come before the failing one, for
    // instance 2048 and then 952 bytes. Those bytes must not be lost with the failure.
    dos::failReadsAfter(3000);
    dos::Regs r = dos::openFile("C:\\A.LST", 0);
    ASSERT_FALSE(r.carry);
    bool failed = false;
    EXPECT_EQ(readAllHeld(r.ax, 2048, 262, &failed), bytePattern(3000));
    EXPECT_TRUE(failed);
    dos::closeFile(r.ax);
    // The hook is off before the last check, so the carry there can only come from the closed
    // handle.
    dos::failReadsAfter(-1);
    const unsigned char* bytes = nullptr;
    EXPECT_TRUE(dos::readFileHeld(r.ax, 2048, 0, bytes).carry); // closed
}

TEST_F(Files, HostReadsAreFewAndTheFirstIsSmall) {
    struct Case {
        std::size_t size;
        std::size_t blocksRead; // of 2048 bytes; 0: to the end
        std::uint64_t hostReads;
    };
    // A host read that returns less than asked shows the end, a full one does not. 4095 bytes take
    // one read; 4096 fill the first and need a second that returns nothing. 1000000 bytes take
    // 4096, then 995904 in eight reads of up to 131072, nine in all. Two blocks of 2048 fit in the
    // first read, the third needs another.
    const Case cases[] = {
        {0, 0, 1},       {100, 0, 1},     {4095, 0, 1},       {4096, 0, 2},    {4097, 0, 2},
        {100000, 0, 2},  {135168, 0, 3},  {135169, 0, 3},     {1000000, 0, 9}, {1000000, 1, 1},
        {1000000, 2, 1}, {1000000, 3, 2}, {4 * 131072, 0, 5},
    };
    for (const Case& c : cases) {
        tree.writeFile("data.bin", bytePattern(c.size));
        dos::Regs open = dos::openFile("C:\\DATA.BIN", 0);
        ASSERT_FALSE(open.carry);
        // Reset after the open, so that only the reads of the loop are counted.
        dos::resetHostCalls();
        char buffer[2048];
        for (std::size_t n = 0; c.blocksRead == 0 || n < c.blocksRead; ++n) {
            dos::Regs r = dos::readFile(open.ax, buffer, sizeof buffer);
            ASSERT_FALSE(r.carry);
            if (r.ax == 0) break;
        }
        EXPECT_EQ(dos::hostCalls().reads, c.hostReads) << c.size << ", " << c.blocksRead;
        // The general bound behind the exact counts: for 1000000 bytes 7 + 2 = 9, which is just
        // reached.
        EXPECT_LE(dos::hostCalls().reads, c.size / 131072 + 2);
        dos::closeFile(open.ax);
    }
}

TEST_F(Files, BytesAddedAfterTheEndAreReadLikeTheHostGivesThem) {
    tree.writeFile("grow.bin", "abc");
    dos::Regs open = dos::openFile("C:\\GROW.BIN", 0);
    ASSERT_FALSE(open.carry);
    EXPECT_EQ(readAll(open.ax, 2048), "abc");
    std::FILE* f = std::fopen((tree / "grow.bin").c_str(), "ab");
    ASSERT_TRUE(f);
    std::fputs("defg", f);
    // Closing flushes the stream; before that the new bytes may still sit in its buffer, unseen by
    // the open handle.
    std::fclose(f);
    // The same handle has already reported the end once. That must not stick: the next read asks
    // the host again and goes on at byte 3.
    EXPECT_EQ(readAll(open.ax, 2048), "defg");
    EXPECT_EQ(readAll(open.ax, 2048), "");
    dos::closeFile(open.ax);
}

TEST_F(Files, FailedOpensGiveTheirDosCodes) {
    tree.writeFile("DIR/FILE.LST", "x");
    tree.makeDir("DIR/SUB");
    ASSERT_EQ(::mkfifo((tree / "DIR/PIPE.LST").c_str(), 0644), 0);
    // A missing last name is "file not found", a missing directory on the way "path not found". A
    // directory in place of a file is refused with "access denied", with or without the trailing
    // backslash.
    struct Case {
        const char* path;
        std::uint8_t mode;
        std::uint16_t error;
    } cases[] = {
        {"C:\\DIR\\MISSING.LST", 0, dos::ERROR_FILE_NOT_FOUND},
        {"C:\\NOPE\\FILE.LST", 0, dos::ERROR_PATH_NOT_FOUND},
        {"C:\\DIR\\SUB", 0, dos::ERROR_ACCESS_DENIED},
        {"C:\\DIR\\FILE.LST", 1, dos::ERROR_ACCESS_DENIED}, // write access is not offered
        {"C:\\DIR\\FILE.LST", 2, dos::ERROR_ACCESS_DENIED},
        {"C:\\DIR\\", 0, dos::ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        dos::Regs r = dos::openFile(c.path, c.mode);
        EXPECT_TRUE(r.carry) << c.path;
        EXPECT_EQ(r.ax, c.error) << c.path;
    }
    EXPECT_TRUE(dos::openFile(nullptr, 0).carry);
}

TEST_F(Files, AFifoIsNeverOpenedAndNothingBlocks) {
    ASSERT_EQ(::mkfifo((tree / "PIPE.LST").c_str(), 0644), 0);
    // The target is relative to the link's own directory. The link's name looks like a plain file,
    // so the refusal must come from what it points to.
    ASSERT_EQ(::symlink("PIPE.LST", (tree / "LINK.LST").c_str()), 0);
    auto start = std::chrono::steady_clock::now();
    // A host open of a FIFO for reading waits for a writer by default, and none ever comes here.
    for (const char* path : {"C:\\PIPE.LST", "C:\\LINK.LST"}) {
        dos::Regs r = dos::openFile(path, 0);
        EXPECT_TRUE(r.carry) << path;
        EXPECT_EQ(r.ax, dos::ERROR_ACCESS_DENIED) << path;
    }
    mapDrives("C=/dev");
    EXPECT_TRUE(dos::openFile("C:\\ZERO", 0).carry); // a device neither
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Not even opened to look at: opening a device may do something of its own.
TEST_F(Files, AFifoOrDeviceIsRefusedBeforeTheHostOpensIt) {
    ASSERT_EQ(::mkfifo((tree / "PIPE.LST").c_str(), 0644), 0);
    const auto hostOpensOf = [](const char* path) {
        dos::hostPath(path); // its directory read, which opens the directory
        dos::resetHostCalls();
        EXPECT_TRUE(dos::openFile(path, 0).carry) << path;
        // The count covers the openFile call alone, as it was reset just before.
        return dos::hostCalls().opens;
    };
    EXPECT_EQ(hostOpensOf("C:\\PIPE.LST"), 0u);
    mapDrives("C=/dev");
    EXPECT_EQ(hostOpensOf("C:\\ZERO"), 0u);
    EXPECT_EQ(hostOpensOf("C:\\NULL"), 0u);
}

TEST_F(Files, AnUnreadableFileFailsWithAccessDenied) {
    tree.writeFile("SECRET.LST", "secret");
    ASSERT_EQ(::chmod((tree / "SECRET.LST").c_str(), 0), 0);
    fixture::openForOthers(tree);
    // Root can open a file of mode 0, so the open is tried as an ordinary user. 100 stands for an
    // open that succeeded and matches no expected code.
    int result = fixture::runUnprivileged([] {
        dos::resetDos();
        dos::Regs r = dos::openFile("C:\\SECRET.LST", 0);
        return r.carry ? int(r.ax) : 100;
    });
    EXPECT_EQ(result, dos::ERROR_ACCESS_DENIED);
}

TEST_F(Files, TheFaultHooksFailOpensAndReads) {
    tree.writeFile("A.LST", bytePattern(5000));
    tree.writeFile("B.LST", "b");
    dos::failOpen("/A.LST");
    dos::Regs r = dos::openFile("C:\\A.LST", 0);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_ACCESS_DENIED);
    // The hook hits only the named file. This handle is left open; resetDos in TearDown closes it.
    EXPECT_FALSE(dos::openFile("C:\\B.LST", 0).carry);
    dos::failOpen(nullptr);

    dos::failReadsAfter(3000);
    r = dos::openFile("C:\\A.LST", 0);
    ASSERT_FALSE(r.carry);
    bool failed = false;
    EXPECT_EQ(readAll(r.ax, 2048, &failed), bytePattern(3000));
    EXPECT_TRUE(failed);
    dos::closeFile(r.ax);
    dos::failReadsAfter(-1);
    r = dos::openFile("C:\\A.LST", 0);
    // readAll never clears the flag, and it is still true from the failed read above.
    failed = false;
    EXPECT_EQ(readAll(r.ax, 2048, &failed).size(), 5000u);
    EXPECT_FALSE(failed);
}

TEST_F(Files, TheHandleTableHasItsLimitAndChecksHandles) {
    tree.writeFile("F.LST", "f");
    std::vector<std::uint16_t> handles;
    dos::Regs r;
    // The open that fails leaves its error in `r` for the check below. The bound of 300 ends the
    // loop even if no limit is ever met.
    while (!(r = dos::openFile("C:\\F.LST", 0)).carry && handles.size() < 300)
        handles.push_back(r.ax);
    EXPECT_EQ(r.ax, dos::ERROR_TOO_MANY_OPEN_FILES);
    EXPECT_EQ(handles.size(), 15u); // handles 5 to 19

    // With handles 5 to 19 all in use, the next open can only succeed because the table has grown.
    EXPECT_EQ(dos::setHandleCount(24), 24);
    EXPECT_FALSE((r = dos::openFile("C:\\F.LST", 0)).carry);
    handles.push_back(r.ax);
    // The count is held between 20 and 255, and the call returns the count that now applies.
    EXPECT_EQ(dos::setHandleCount(1000), 255);
    EXPECT_EQ(dos::setHandleCount(3), 20);

    // The last handle was opened beyond 19, and the count is back at 20: lowering it must not cut
    // off a file that is already open.
    for (auto h : handles)
        EXPECT_FALSE(dos::closeFile(h).carry);
    char buffer[4];
    // Two numbers below the first file handle, one closed a moment ago and one beyond the largest
    // table.
    for (std::uint16_t bad :
         {std::uint16_t(0), std::uint16_t(4), handles.front(), std::uint16_t(999)}) {
        EXPECT_EQ(dos::closeFile(bad).ax, dos::ERROR_INVALID_HANDLE) << bad;
        EXPECT_EQ(dos::readFile(bad, buffer, 4).ax, dos::ERROR_INVALID_HANDLE) << bad;
    }
    // resetDos closes whatever is still open.
    r = dos::openFile("C:\\F.LST", 0);
    ASSERT_FALSE(r.carry);
    dos::resetDos();
    EXPECT_TRUE(dos::readFile(r.ax, buffer, 4).carry);
}

} // namespace
