// Makes a corpus of QOR-Basic listings for the tree-search benchmark: about
// 20,000 listings of 2 to 200 KB in about 500 directories, nested a few levels
// deep, most of them without the marker the benchmark searches for.
//
//   make_corpus DIR [listings] [directories] [seed]
//
// DIR must not exist yet or be empty. The marker "QorTreffer" is planted in
// about one listing of fifty, in varying case and at a varying place.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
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
const char* const marker[] = {"QorTreffer", "QORTREFFER", "qortreffer", "QorTREFFER"};

bool makeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
    std::fprintf(stderr, "make_corpus: cannot make %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
}

template <std::size_t N> const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

std::string listing(std::mt19937& rng, std::size_t bytes, bool hit) {
    std::string s;
    s.reserve(bytes + 128);
    const std::size_t hitAt =
        hit ? std::uniform_int_distribution<std::size_t>(0, bytes)(rng) : std::string::npos;
    bool planted = false;
    int number = 10;
    while (s.size() < bytes) {
        s += std::to_string(number) + " ";
        number += 10;
        const int parts = std::uniform_int_distribution<int>(1, 8)(rng);
        for (int p = 0; p < parts; ++p) {
            s += pick(rng, keywords);
            s += ' ';
            s += pick(rng, words);
            s += p + 1 < parts ? " = " : "";
        }
        if (!planted && s.size() >= hitAt) {
            s += " : REM ";
            s += pick(rng, marker);
            planted = true;
        }
        s += "\r\n";
    }
    if (hit && !planted) s += std::string("REM ") + pick(rng, marker) + "\r\n";
    s += '\x1A';
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_corpus DIR [listings] [directories] [seed]\n");
        return 2;
    }
    const std::string root = argv[1];
    const long listings = argc > 2 ? std::atol(argv[2]) : 20000;
    const long directories = argc > 3 ? std::atol(argv[3]) : 500;
    std::mt19937 rng(argc > 4 ? unsigned(std::atol(argv[4])) : 1997u);
    if (listings <= 0 || listings > 9999999 || directories <= 0 || directories > 9999 ||
        !makeDir(root))
        return 2;

    // Directory d hangs below directory (d - 1) / 8: a tree a few levels deep.
    std::vector<std::string> dirs = {root};
    for (long d = 1; d < directories; ++d) {
        const std::string parent = dirs[std::size_t((d - 1) / 8)];
        char name[32];
        std::snprintf(name, sizeof name, "/DIR%04ld", d);
        dirs.push_back(parent + name);
        if (!makeDir(dirs.back())) return 1;
    }
    std::uniform_int_distribution<std::size_t> size(2 * 1024, 200 * 1024);
    std::uniform_int_distribution<int> chance(0, 49);
    long hits = 0;
    unsigned long long total = 0;
    for (long i = 0; i < listings; ++i) {
        const bool hit = chance(rng) == 0;
        hits += hit;
        const std::string bytes = listing(rng, size(rng), hit);
        char name[32];
        std::snprintf(name, sizeof name, "/L%07ld.LST", i);
        const std::string path = dirs[std::size_t(i % directories)] + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "make_corpus: cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(f);
        total += bytes.size();
    }
    std::printf("%ld listings, %ld directories, %llu bytes, %ld with the marker\n", listings,
                directories, total, hits);
    return 0;
}
