// Prepared opens carried out together: every file reads its own bytes, to
// the same end and with the same host calls as when its reader opens and
// reads it alone; what is swapped in after the preparing is still refused,
// the fault hooks hold, the descriptors are all closed, and where the ring
// is refused nothing is done ahead.
#include "dos_tree.h"
#include "platform/dos/host_calls.h"
#include "platform/dos/testing.h"
#include "swap_cases.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

using dostest::DosTree;

class OpenBatches : public DosTree {};

using Read = dostest::PreparedRead;

std::string textOf(std::size_t size, char seed) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = char(seed + i % 23);
    return text;
}

// Sizes around the first read's 4 KB and far beyond it.
const std::size_t sizes[] = {0, 1, 2047, 4095, 4096, 4097, 8192, 300000};

// Every file of `sizes` prepared, opened together (or not, with the ring
// refused) and read through one reader; the bytes of each, the host calls
// and whether the batch was active.
struct BatchRun {
    std::vector<Read> reads;
    dos::HostCalls calls;
    bool active = false;
};
BatchRun readTogether(bool refused, bool held) {
    dos::refuseHostRing(refused);
    dos::resetHostCalls();
    BatchRun run;
    std::vector<dos::PreparedOpen> prepared(std::size(sizes));
    std::vector<dos::PreparedOpen*> opens;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const std::string path = "C:\\F" + std::to_string(i) + ".LST";
        EXPECT_FALSE(dos::prepareOpen(path.c_str(), prepared[i]).carry) << path;
        opens.push_back(&prepared[i]);
    }
    {
        dos::OpenBatch batch;
        run.active = batch.active();
        batch.openTogether(opens.data(), opens.size());
        dos::FileReader reader;
        for (dos::PreparedOpen& p : prepared) {
            run.reads.push_back(dostest::readPrepared(reader, p, held));
            dos::settleOpen(p);
        }
    }
    run.calls = dos::hostCalls();
    dos::refuseHostRing(false);
    return run;
}

TEST_F(OpenBatches, EachFileReadsItsOwnBytesToItsEndWithTheSameHostCalls) {
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        tree.writeFile("F" + std::to_string(i) + ".LST", textOf(sizes[i], char('a' + i)));
    readTogether(true, false); // the directory read and held once
    for (const bool withStatus : dostest::statusAfterOpen)
        for (const bool held : {false, true}) {
            dos::refuseRegularOnlyOpens(withStatus);
            const BatchRun alone = readTogether(true, held);
            const BatchRun together = readTogether(false, held);
            EXPECT_FALSE(alone.active);
            if (!together.active) GTEST_SKIP() << "the host refuses io_uring";
            for (std::size_t i = 0; i < std::size(sizes); ++i) {
                const std::string want = textOf(sizes[i], char('a' + i));
                for (const BatchRun* run : {&alone, &together}) {
                    const Read& r = run->reads[i];
                    EXPECT_FALSE(r.open.carry) << sizes[i];
                    EXPECT_FALSE(r.failed) << sizes[i];
                    EXPECT_EQ(r.bytes, want)
                        << sizes[i] << (run == &alone ? " alone" : " together");
                }
            }
            EXPECT_EQ(together.calls.reads, alone.calls.reads) << "the first reads count as reads";
            EXPECT_EQ(together.calls.stats, alone.calls.stats);
            EXPECT_EQ(together.calls.opens, alone.calls.opens);
            EXPECT_EQ(alone.calls.submissions, 0u);
            EXPECT_EQ(together.calls.submissions, 3u) // opens, first reads, the last closes
                << "held " << held;
            if (!withStatus && dos::regularOnlyOpens()) {
                EXPECT_EQ(together.calls.stats, 0u);
            }
        }
    dos::refuseRegularOnlyOpens(false);
}

std::size_t openDescriptors() {
    std::size_t n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    while (d && ::readdir(d))
        ++n;
    if (d) ::closedir(d);
    return n;
}

TEST_F(OpenBatches, EveryDescriptorIsClosedWhetherItWasReadOrNot) {
    for (int i = 0; i < 100; ++i)
        tree.writeFile("L" + std::to_string(i) + ".LST", textOf(100, 'a'));
    dos::PreparedOpen first; // the directory read and held open once
    ASSERT_FALSE(dos::prepareOpen("C:\\L0.LST", first).carry);
    const std::size_t before = openDescriptors();
    {
        dos::OpenBatch batch;
        dos::FileReader reader;
        for (int round = 0; round < 2; ++round) {
            std::vector<dos::PreparedOpen> prepared(50);
            std::vector<dos::PreparedOpen*> opens;
            for (int i = 0; i < 50; ++i) {
                const std::string path = "C:\\L" + std::to_string(50 * round + i) + ".LST";
                ASSERT_FALSE(dos::prepareOpen(path.c_str(), prepared[std::size_t(i)]).carry);
                opens.push_back(&prepared[std::size_t(i)]);
            }
            batch.openTogether(opens.data(), opens.size());
            // Half of them read and closed, the others let go unread.
            for (int i = 0; i < 25; ++i)
                EXPECT_EQ(dostest::readPrepared(reader, prepared[std::size_t(i)], true).bytes,
                          textOf(100, 'a'));
        }
    }
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(OpenBatches, TheReadLimitOfTheHookHoldsForWhatWasReadAhead) {
    tree.writeFile("A.LST", textOf(3000, 'a'));
    dos::failReadsAfter(1000);
    dos::PreparedOpen prepared;
    ASSERT_FALSE(dos::prepareOpen("C:\\A.LST", prepared).carry);
    dos::failReadsAfter(-1);
    dos::OpenBatch batch;
    dos::PreparedOpen* opens[] = {&prepared};
    batch.openTogether(opens, 1);
    dos::FileReader reader;
    const Read r = dostest::readPrepared(reader, prepared, false);
    EXPECT_EQ(r.bytes, textOf(1000, 'a'));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.errorText, "Input/output error");
    dos::settleOpen(prepared);
}

TEST_F(OpenBatches, AnEntrySwappedAfterThePreparingIsRefusedOrOpenedByItsPath) {
    tree.writeFile("OTHER.LST", "other");
    // As an ordinary user, in the test's own tree: what each swap came to,
    // with a plain file opened in the same batch beside it.
    fixture::openForOthers(tree);
    ASSERT_EQ(::chmod(tree.path().c_str(), 0777), 0);
    const std::optional<std::string> seen = fixture::runUnprivilegedText([&] {
        std::string out;
        for (const bool withStatus : dostest::statusAfterOpen)
            for (const dostest::SwapCase& c : dostest::swapCases) {
                dos::resetDos();
                dos::refuseRegularOnlyOpens(withStatus);
                const std::string file = tree / "FILE.LST";
                for (const std::string& path : {file, tree / "PLAIN.LST"})
                    if (!dostest::writeFirst(path)) return std::string("cannot write ") + path;
                dos::PreparedOpen prepared, plain;
                if (dos::prepareOpen("C:\\FILE.LST", prepared).carry ||
                    dos::prepareOpen("C:\\PLAIN.LST", plain).carry)
                    return std::string("not prepared: ") + c.what;
                c.swap(file);
                dos::OpenBatch batch;
                if (!batch.active()) return std::string("the host refuses io_uring");
                dos::PreparedOpen* opens[] = {&prepared, &plain};
                batch.openTogether(opens, 2);
                dos::FileReader reader;
                const Read o = dostest::readPrepared(reader, prepared, true);
                const Read p = dostest::readPrepared(reader, plain, true);
                const bool right = o.open.carry && o.open.ax == c.error &&
                                   o.onServices == c.onServices && !o.errorText.empty() &&
                                   o.bytes.empty() && p.bytes == "first";
                out += dostest::caseName(c, withStatus) + (right ? ": as expected\n" : ": wrong\n");
            }
        return out;
    });
    ASSERT_TRUE(seen);
    if (*seen == "the host refuses io_uring") GTEST_SKIP() << *seen;
    EXPECT_EQ(*seen, dostest::everyCaseAsExpected());
}

} // namespace
