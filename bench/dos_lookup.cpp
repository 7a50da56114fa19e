// The DOS services over a directory of 10,000 entries: one lookup of a plain
// name (find first, as the existence test of a flat search asks it), the same
// by a long name, and a full read of the directory (its names, aliases and
// attributes) after its listing was dropped.
#include "platform/dos/directory_names.h"
#include "platform/dos/dos.h"
#include "platform/dos/testing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Half plain 8.3 names, half long names that need an alias; in the twins'
// directory every name comes twice, in two cases, as a case-sensitive host
// allows.
std::string twinName(int i) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, i % 2 ? "Liste %05d.lst" : "LISTE %05d.LST", i / 2);
    return buffer;
}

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
        ::mkdir((root + "/TWINS").c_str(), 0755);
        for (int i = 0; i < kEntries; ++i) {
            int fd = ::open((root + "/TWINS/" + twinName(i)).c_str(),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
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
        for (int i = 0; i < kEntries; ++i) {
            ::unlink((root + "/BIG/" + hostName(i)).c_str());
            ::unlink((root + "/TWINS/" + twinName(i)).c_str());
        }
        ::rmdir((root + "/BIG").c_str());
        ::rmdir((root + "/TWINS").c_str());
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

void readDirectory(benchmark::State& state, const char* path) {
    BigDirectory& big = bigDirectory();
    for (auto _ : state) {
        dos::resetDos();
        dos::setDta(big.dta.data());
        dos::Regs r = dos::findFirst(path, 0);
        if (r.carry) state.SkipWithError("not found");
    }
}

void BM_ReadDirectory(benchmark::State& state) {
    readDirectory(state, "C:\\BIG\\F00001.LST");
}
void BM_ReadDirectoryOfTwins(benchmark::State& state) {
    readDirectory(state, "C:\\TWINS\\*.LST");
}

// The naming alone: short and long names of 10,000 host names, collisions
// resolved, lookup keys built.
void nameDirectory(benchmark::State& state, std::string (*name)(int)) {
    std::vector<std::string> hosts;
    for (int i = 0; i < kEntries; ++i)
        hosts.push_back(name(i));
    std::sort(hosts.begin(), hosts.end());
    for (auto _ : state) {
        dos::DirectoryNames names;
        benchmark::DoNotOptimize(names.assign(hosts));
    }
}
void BM_NameDirectory(benchmark::State& state) {
    nameDirectory(state, hostName);
}
void BM_NameDirectoryOfTwins(benchmark::State& state) {
    nameDirectory(state, twinName);
}

BENCHMARK(BM_LookupShortName);
BENCHMARK(BM_LookupLongName);
BENCHMARK(BM_ReadDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDirectoryOfTwins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameDirectoryOfTwins)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
