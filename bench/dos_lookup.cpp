// The DOS services over a directory of 10,000 entries: one lookup of a plain
// name (find first, as the existence test of a flat search asks it), the same
// by a long name, and a full read of the directory (its names, aliases and
// attributes) after its listing was dropped.
#include "platform/dos/dos.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEntries = 10000;

// Half plain 8.3 names, half long names that need an alias.
std::string hostName(int i) {
    char buffer[64];
    if (i % 2)
        std::snprintf(buffer, sizeof buffer, "f%05d.lst", i);
    else
        std::snprintf(buffer, sizeof buffer, "Langer Name %05d.lst", i);
    return buffer;
}

struct BigDirectory {
    BigDirectory() {
        char pattern[] = "/tmp/qor-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        const std::string dir = root + "/BIG";
        ::mkdir(dir.c_str(), 0755);
        ::setenv("QOR_DRIVES", ("C=" + root).c_str(), 1);
        ::unsetenv("QOR_LFN");
        for (int i = 0; i < kEntries; ++i) {
            int fd =
                ::open((dir + "/" + hostName(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
        ::usleep(100000); // past the window in which a fresh listing is read again
        dos::resetDos();
        dos::setDta(dta.data());
    }
    ~BigDirectory() {
        dos::setDta(nullptr);
        for (int i = 0; i < kEntries; ++i)
            ::unlink((root + "/BIG/" + hostName(i)).c_str());
        ::rmdir((root + "/BIG").c_str());
        ::rmdir(root.c_str());
    }
    std::string root;
    std::array<unsigned char, dos::DTA_SIZE> dta{};
};

BigDirectory& bigDirectory() {
    static BigDirectory big;
    return big;
}

void lookup(benchmark::State& state, bool longNames) {
    bigDirectory();
    std::vector<std::string> paths;
    for (int i = 0; i < kEntries; i += 97)
        paths.push_back("C:\\BIG\\" +
                        (longNames ? hostName(i & ~1)
                                   : "F" + std::to_string(100000 + (i | 1)).substr(1) + ".LST"));
    std::size_t k = 0;
    for (auto _ : state) {
        dos::Regs r = dos::findFirst(paths[k].c_str(), 0);
        if (r.carry) state.SkipWithError("not found");
        k = (k + 1) % paths.size();
    }
}

void BM_LookupShortName(benchmark::State& state) {
    lookup(state, false);
}
void BM_LookupLongName(benchmark::State& state) {
    lookup(state, true);
}

void BM_ReadDirectory(benchmark::State& state) {
    BigDirectory& big = bigDirectory();
    for (auto _ : state) {
        dos::resetDos();
        dos::setDta(big.dta.data());
        dos::Regs r = dos::findFirst("C:\\BIG\\F00001.LST", 0);
        if (r.carry) state.SkipWithError("not found");
    }
}

BENCHMARK(BM_LookupShortName);
BENCHMARK(BM_LookupLongName);
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
