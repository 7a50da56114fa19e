// Opens prepared on the services' thread and carried out by a reader on
// another thread: the same bytes, errors and refusals as openFile and
// readFile, what changed in between still refused or followed, and the
// counts settled on the services' thread. And the setting of how many
// threads a search reads on.
#include "dos_tree.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "swap_cases.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using dostest::DosTree;

class PreparedOpens : public DosTree {};

// Opens and reads the prepared file on a thread of its own, as a worker does.
dostest::PreparedRead readOnThread(dos::PreparedOpen& prepared) {
    dostest::PreparedRead out;
    std::thread([&] {
        dos::FileReader reader;
        out = dostest::readPrepared(reader, prepared);
    }).join();
    return out;
}

TEST_F(PreparedOpens, AWorkerReadsTheSameBytesAndTheCountsAreSettled) {
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += char('a' + i % 26);
    tree.writeFile("DIR/FILE.LST", bytes);
    dos::PreparedOpen prepared;
    ASSERT_FALSE(dos::prepareOpen("C:\\DIR\\FILE.LST", prepared).carry);
    const std::uint64_t before = dos::bytesReadCount();
    dos::resetHostCalls();
    const dostest::PreparedRead out = readOnThread(prepared);
    ASSERT_FALSE(out.open.carry);
    EXPECT_EQ(out.bytes, bytes);
    EXPECT_EQ(dos::bytesReadCount(), before) << "nothing counted before it is settled";
    dos::settleOpen(prepared);
    EXPECT_EQ(dos::bytesReadCount() - before, bytes.size());
    // No status where the host opens plain files only.
    EXPECT_EQ(dos::hostCalls().stats, dos::regularOnlyOpens() ? 0u : 1u);
    EXPECT_GE(dos::hostCalls().reads, 3u); // 4 KB, then 128 KB at a time
}

// Opened as a plain file only, a listing needs no status: it is read to the
// same end, a short first read ending it at once; a file longer than the
// first read asks the host once more at its end, where its size would have
// told.
TEST_F(PreparedOpens, AListingOpenedAsAPlainFileOnlyIsReadToItsEndWithoutAStatus) {
    if (!dos::regularOnlyOpens()) GTEST_SKIP() << "the host cannot open plain files only";
    struct Case {
        std::size_t size;
        std::uint64_t readsMore;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {4095, 0}, {4096, 0}, {4097, 1}, {300000, 1}};
    for (const Case& c : cases) {
        std::string bytes(c.size, ' ');
        for (std::size_t i = 0; i < c.size; ++i)
            bytes[i] = char('a' + i % 26);
        tree.writeFile("F.LST", bytes);
        std::uint64_t reads[2] = {};
        for (const bool withStatus : {false, true}) {
            dos::refuseRegularOnlyOpens(withStatus);
            dos::PreparedOpen prepared;
            ASSERT_FALSE(dos::prepareOpen("C:\\F.LST", prepared).carry);
            dos::resetHostCalls();
            const dostest::PreparedRead out = readOnThread(prepared);
            dos::settleOpen(prepared);
            EXPECT_FALSE(out.open.carry || out.failed) << c.size;
            EXPECT_EQ(out.bytes, bytes) << c.size;
            EXPECT_EQ(dos::hostCalls().stats, withStatus ? 1u : 0u) << c.size;
            reads[withStatus] = dos::hostCalls().reads;
        }
        EXPECT_EQ(reads[0], reads[1] + c.readsMore) << c.size;
    }
    dos::refuseRegularOnlyOpens(false);
}

TEST_F(PreparedOpens, WhatOpenFileRefusesIsRefusedWhenPrepared) {
    tree.writeFile("DIR/FILE.LST", "x");
    tree.makeDir("DIR/SUB");
    ASSERT_EQ(::mkfifo((tree / "DIR/PIPE.LST").c_str(), 0644), 0);
    for (const char* path : {"C:\\DIR\\MISSING.LST", "C:\\NOPE\\FILE.LST", "C:\\DIR\\SUB",
                             "C:\\DIR\\", "C:\\DIR\\PIPE.LST"}) {
        dos::PreparedOpen prepared;
        const dos::Regs r = dos::prepareOpen(path, prepared);
        const dos::Regs direct = dos::openFile(path, 0);
        EXPECT_TRUE(r.carry) << path;
        EXPECT_EQ(r.ax, direct.ax) << path;
    }
}

TEST_F(PreparedOpens, AnEntrySwappedAfterThePreparingIsRefusedOrOpenedByItsPath) {
    tree.writeFile("OTHER.LST", "other");
    // As an ordinary user, in the test's own tree: what each swap came to.
    // The worker opens none of them.
    fixture::openForOthers(tree);
    ASSERT_EQ(::chmod(tree.path().c_str(), 0777), 0);
    const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
        std::string out;
        for (const bool withStatus : dostest::statusAfterOpen)
            for (const dostest::SwapCase& c : dostest::swapCases) {
                dos::resetDos();
                dos::refuseRegularOnlyOpens(withStatus);
                const std::string file = tree / "FILE.LST";
                if (!dostest::writeFirst(file)) return std::string("cannot write ") + file;
                dos::PreparedOpen prepared;
                if (dos::prepareOpen("C:\\FILE.LST", prepared).carry)
                    return std::string("not prepared: ") + c.what;
                c.swap(file);
                const dostest::PreparedRead o = readOnThread(prepared);
                dos::settleOpen(prepared);
                const bool right = o.open.carry && o.onServices == c.onServices &&
                                   o.open.ax == c.error && !o.errorText.empty();
                out += dostest::caseName(c, withStatus) + (right ? ": as expected\n" : ": wrong\n");
            }
        return out;
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, dostest::everyCaseAsExpected());
}

TEST_F(PreparedOpens, TheFaultHooksHoldForAPreparedOpen) {
    std::string bytes(10000, 'x');
    tree.writeFile("A.LST", bytes);
    tree.writeFile("B.LST", bytes);
    dos::failOpen("/A.LST");
    dos::PreparedOpen refused;
    const dos::Regs r = dos::prepareOpen("C:\\A.LST", refused);
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, dos::ERROR_ACCESS_DENIED);
    EXPECT_EQ(dos::lastErrorText(), "Permission denied");
    dos::failOpen(nullptr);

    dos::failReadsAfter(5000);
    dos::PreparedOpen prepared;
    ASSERT_FALSE(dos::prepareOpen("C:\\B.LST", prepared).carry);
    dos::failReadsAfter(-1); // the limit in force when it was prepared holds
    const dostest::PreparedRead out = readOnThread(prepared);
    EXPECT_EQ(out.bytes.size(), 5000u);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.errorText, "Input/output error");
    dos::settleOpen(prepared);
}

TEST(ThreadSetting, AWholeNumberFromOneTo64OrEveryProcessor) {
    struct Case {
        const char* value;
        bool valid;
        int threads; // 0: every processor, capped
    };
    const Case cases[] = {
        {nullptr, true, 0}, {"", true, 0},      {"1", true, 1},
        {"8", true, 8},     {"64", true, 64},   {"0", false, 1},
        {"65", false, 1},   {"-2", false, 1},   {"4x", false, 1},
        {" 4", false, 1},   {"vier", false, 1}, {"99999999999999999999", false, 1},
    };
    for (const Case& c : cases) {
        const dos::ThreadSetting s = dos::readThreadSetting(c.value);
        EXPECT_EQ(s.error.empty(), c.valid) << (c.value ? c.value : "(unset)");
        const int want =
            c.threads ? c.threads : std::min(dos::processorCount(), dos::defaultThreadCap);
        EXPECT_EQ(s.threads, want) << (c.value ? c.value : "(unset)");
        // Unset, a search may grow while its reads wait for the disk.
        const int most =
            c.threads ? c.threads : std::min(want * dos::threadsPerProcessorOnDisk, 64);
        EXPECT_EQ(s.mostThreads, most) << (c.value ? c.value : "(unset)");
    }
}

// A control group's CPU quota, as cpu.max gives it (and as the older
// cpu.cfs_quota_us and cpu.cfs_period_us give it, joined by a blank).
TEST(ThreadSetting, TheProcessorsACpuQuotaKeepsBusy) {
    struct Case {
        const char* quota;
        int processors;
    };
    const Case cases[] = {
        {"max 100000\n", 0},
        {"-1\n 100000\n", 0},
        {"100000 100000\n", 1},
        {"150000 100000\n", 2},
        {"50000 100000", 1},
        {"400000 100000\n", 4},
        {"", 0},
        {"max", 0},
        {"100000", 0},
        {"0 100000", 0},
        {"100000 0", 0},
        {"zwei 100000", 0},
        {"99999999999 1", 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::quotaProcessors(c.quota), c.processors) << c.quota;
    EXPECT_GE(dos::processorCount(), 1);
}

} // namespace
