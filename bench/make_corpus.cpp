// Makes a corpus of QOR-Basic listings for the search benchmarks, in one of
// four shapes of tree, scaled by a size factor (1 is the full size):
//
//   a  20,000 listings of 2-200 KB in 500 directories (about 2 GB), one in
//      fifty with the marker, at a random place
//   b  100,000 listings of 1-4 KB in 1,000 directories, one in fifty with it
//   c  50 listings of 20 MB in one directory, each with the marker in its
//      last 1 %
//   d  as a, and every listing has the marker in its first line
//   big      one sparse listing of 4 GiB (zero bytes), the marker at its end
//            unless --no-hit; the factor does not apply
//   bigtext  the same written out as listing lines (4 GiB of disk)
//
//   make_corpus [--shape a|b|c|d|big|bigtext] [--factor F] [--seed N] [--no-hit] DIR
//
// The factor scales the number of listings and directories (c: the number of
// listings), never a listing's size. DIR must not exist yet or be empty.
// Directories nest a few levels deep. In a and b the marker "QorTreffer" is
// planted in varying case; in c, d and big always as "QorTreffer". The last
// line printed gives the counts a search must find:
//   listings=N directories=N bytes=N hits_case=N hits_nocase=N
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const keywords[] = {
    "PRINT", "INPUT",  "IF",    "THEN", "ELSE", "FOR",   "TO",   "NEXT",
    "GOSUB", "RETURN", "DIM",   "LET",  "REM",  "WHILE", "WEND", "OPEN",
    "CLOSE", "LOCATE", "COLOR", "CLS",  "END",  "GOTO",
};
const char* const words[] = {
    "Wert",
    "Summe",
    "Zaehler",
    "Name$",
    "Datei$",
    "x",
    "y",
    "i",
    "j",
    "Gro\xDF"
    "e",
    "Stra\xDF"
    "e",
    "\xC4rger",
    "M\xFCller",
    "Anzahl",
    "Fenster",
    "Tabelle",
    "Zeile",
    "Spalte",
};
constexpr const char* exactMarker = "QorTreffer";
const char* const markers[] = {"QorTreffer", "QORTREFFER", "qortreffer", "QorTREFFER"};

struct Shape {
    char name = 'a';
    long listings = 0;
    long directories = 1;
    std::size_t minBytes = 0;
    std::size_t maxBytes = 0;
    int hitOneIn = 50;     // 1: every listing
    bool hitAtEnd = false; // in the last 1 %
    bool firstLineHit = false;
    bool mixedCase = true; // the marker in varying case
};

long scaled(long full, double factor) {
    return std::max(1L, std::lround(double(full) * factor));
}

bool shapeOf(char name, double factor, Shape& s) {
    s.name = name;
    switch (name) {
    case 'a':
    case 'd':
        s.listings = scaled(20000, factor);
        s.directories = scaled(500, factor);
        s.minBytes = 2 * 1024;
        s.maxBytes = 200 * 1024;
        s.firstLineHit = name == 'd';
        s.mixedCase = name == 'a';
        return true;
    case 'b':
        s.listings = scaled(100000, factor);
        s.directories = scaled(1000, factor);
        s.minBytes = 1024;
        s.maxBytes = 4 * 1024;
        return true;
    case 'c':
        s.listings = scaled(50, factor);
        s.directories = 1;
        s.minBytes = s.maxBytes = 20 * 1024 * 1024;
        s.hitOneIn = 1;
        s.hitAtEnd = true;
        s.mixedCase = false;
        return true;
    default: return false;
    }
}

bool makeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "make_corpus: cannot make %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

template <std::size_t N> const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Line bodies drawn once; listings are numbered lines picked from them, which
// keeps making a 2 GB corpus to a few seconds.
std::vector<std::string> lineBodies(std::mt19937& rng) {
    std::vector<std::string> bodies(4096);
    for (std::string& s : bodies) {
        const int parts = std::uniform_int_distribution<int>(1, 8)(rng);
        for (int p = 0; p < parts; ++p) {
            s += pick(rng, keywords);
            s += ' ';
            s += pick(rng, words);
            s += p + 1 < parts ? " = " : "";
        }
    }
    return bodies;
}

// A listing of about `bytes` bytes ending in the end mark; `marker` (or
// nullptr) is planted after the line that reaches `hitAt`.
std::string listing(std::mt19937& rng, const std::vector<std::string>& bodies, std::size_t bytes,
                    const char* marker, std::size_t hitAt, bool firstLine) {
    std::string s;
    s.reserve(bytes + 128);
    if (firstLine) s += std::string("10 REM ") + exactMarker + "\r\n";
    std::uniform_int_distribution<std::size_t> body(0, bodies.size() - 1);
    bool planted = marker == nullptr;
    long number = firstLine ? 20 : 10;
    char digits[24];
    while (s.size() < bytes) {
        s.append(digits, std::size_t(std::snprintf(digits, sizeof digits, "%ld ", number)));
        number += 10;
        s += bodies[body(rng)];
        if (!planted && s.size() >= hitAt) {
            s += " : REM ";
            s += marker;
            planted = true;
        }
        s += "\r\n";
    }
    if (!planted) s += std::string("REM ") + marker + "\r\n";
    s += '\x1A';
    return s;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "make_corpus: cannot write %s\n", path.c_str());
    return ok;
}

int makeTree(const std::string& root, const Shape& shape, unsigned seed) {
    std::mt19937 rng(seed);
    const std::vector<std::string> bodies = lineBodies(rng);
    // Directory d hangs below directory (d - 1) / 8: a tree a few levels deep.
    std::vector<std::string> dirs = {root};
    for (long d = 1; d < shape.directories; ++d) {
        const std::string parent = dirs[std::size_t((d - 1) / 8)];
        char name[32];
        std::snprintf(name, sizeof name, "/DIR%04ld", d);
        dirs.push_back(parent + name);
        if (!makeDir(dirs.back())) return 1;
    }
    std::uniform_int_distribution<std::size_t> size(shape.minBytes, shape.maxBytes);
    std::uniform_int_distribution<int> chance(0, shape.hitOneIn - 1);
    long hitsCase = 0, hitsNocase = 0;
    unsigned long long total = 0;
    for (long i = 0; i < shape.listings; ++i) {
        const std::size_t bytes = size(rng);
        const char* marker = nullptr;
        std::size_t hitAt = 0;
        if (chance(rng) == 0) {
            marker = shape.mixedCase ? pick(rng, markers) : exactMarker;
            hitAt = shape.hitAtEnd ? std::uniform_int_distribution<std::size_t>(bytes - bytes / 100,
                                                                                bytes)(rng)
                                   : std::uniform_int_distribution<std::size_t>(0, bytes)(rng);
        }
        const bool anyHit = marker || shape.firstLineHit;
        hitsNocase += anyHit;
        hitsCase += shape.firstLineHit || (marker && std::strcmp(marker, exactMarker) == 0);
        const std::string text = listing(rng, bodies, bytes, marker, hitAt, shape.firstLineHit);
        char name[32];
        std::snprintf(name, sizeof name, "/L%07ld.LST", i);
        if (!writeFile(dirs[std::size_t(i % shape.directories)] + name, text)) return 1;
        total += text.size();
    }
    std::printf("shape %c: %ld listings in %ld directories, %.2f GB\n", shape.name, shape.listings,
                shape.directories, double(total) / 1e9);
    std::printf("listings=%ld directories=%ld bytes=%llu hits_case=%ld hits_nocase=%ld\n",
                shape.listings, shape.directories, total, hitsCase, hitsNocase);
    return 0;
}

// Writes `count` times the block to the file, all or nothing.
bool writeBlocks(int fd, const std::string& block, long count) {
    for (long i = 0; i < count; ++i)
        for (std::size_t at = 0; at < block.size();) {
            const ssize_t n = ::write(fd, block.data() + at, block.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            at += std::size_t(n);
        }
    return true;
}

// One listing of 4 GiB. Sparse, its holes read as zero bytes and cost no
// disk; as text, lines of 1 MiB blocks written out.
int makeBig(const std::string& root, bool hit, bool text, unsigned seed) {
    constexpr long long size = 4LL << 30;
    constexpr long blockBytes = 1L << 20;
    const std::string path = root + "/BIG.LST";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok && text) {
        std::mt19937 rng(seed);
        std::string block = listing(rng, lineBodies(rng), blockBytes, nullptr, 0, false);
        block.resize(blockBytes - 2); // drops the end mark and the last line's end
        block += "\r\n";
        ok = writeBlocks(fd, block, size / blockBytes);
    }
    ok = ok && ::ftruncate(fd, size) == 0;
    if (ok && hit) {
        const std::string tail = std::string("\r\nREM ") + exactMarker + "\r\n\x1A";
        ok = ::pwrite(fd, tail.data(), tail.size(),
                      off_t(size - static_cast<long long>(tail.size()))) == ssize_t(tail.size());
    }
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "make_corpus: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::printf("one %s listing of %lld bytes%s\n", text ? "text" : "sparse", size,
                hit ? ", the marker at its end" : "");
    std::printf("listings=1 directories=1 bytes=%lld hits_case=%d hits_nocase=%d\n", size, hit,
                hit);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: make_corpus [--shape a|b|c|d|big|bigtext] [--factor F] [--seed N] "
                         "[--no-hit] DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string shapeName = "a";
    double factor = 1.0;
    unsigned seed = 1997u;
    bool hit = true;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--shape" && hasValue)
            shapeName = argv[++i];
        else if (arg == "--factor" && hasValue)
            factor = std::atof(argv[++i]);
        else if (arg == "--seed" && hasValue)
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--no-hit")
            hit = false;
        else if (!arg.empty() && arg[0] != '-' && root.empty())
            root = arg;
        else
            return usage();
    }
    // Up to 100 times the full size: beyond that the counts leave the names' digits.
    if (root.empty() || !(factor > 0 && factor <= 100)) return usage();
    const bool big = shapeName == "big" || shapeName == "bigtext";
    Shape shape;
    if (!big && (shapeName.size() != 1 || !shapeOf(shapeName[0], factor, shape))) return usage();
    if (!makeDir(root)) return 2;
    return big ? makeBig(root, hit, shapeName == "bigtext", seed) : makeTree(root, shape, seed);
}
