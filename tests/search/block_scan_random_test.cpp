// The block scan against a plain line-by-line reading of the same listing,
// on random listings (fixed seeds) built to hit the edges of the line format:
// runs around 261 and 522 bytes, CRs at piece edges, line feeds, 0x1A and
// letters in both cases, across 2048-byte blocks.
#include "fixture/drive_c.h"
#include "search/block_scan.h"
#include "search/case_fold.h"
#include "search/line_reader.h"
#include "search/search_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The line format written down once more, straight from its rules, over a
// byte string in memory.
std::vector<std::string> modelLines(std::string data) {
    if (!data.empty() && data.back() == '\x1A') data.pop_back();
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < data.size()) {
        std::size_t lf = data.find('\n', i);
        std::size_t runEnd = lf == std::string::npos ? data.size() : lf;
        if (runEnd - i > 261) {
            std::string piece = data.substr(i, 261);
            if (piece.back() == '\r') piece.pop_back();
            lines.push_back(piece);
            i += 261;
            continue;
        }
        std::string line = data.substr(i, runEnd - i);
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        i = lf == std::string::npos ? data.size() : lf + 1;
    }
    return lines;
}

// The reference scan: line after line through nextLine.
bool lineByLine(const std::string& name, const std::string& search, bool matchCase) {
    ListingReader reader = openListing(name);
    bool hit = false;
    while (!atEnd(reader)) {
        std::string line = nextLine(reader);
        if (!matchCase) line = caseFold(line);
        if (!line.empty() && !search.empty() && line.find(search) != std::string::npos) {
            hit = true;
            break;
        }
    }
    closeListing(reader);
    return hit;
}

bool blockScan(const std::string& name, const std::string& search, bool matchCase) {
    ListingReader reader = openListing(name);
    const bool hit = scanOpenListing(reader, preparePattern(search, matchCase));
    closeListing(reader);
    return hit;
}

class Generator {
  public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    char letter() {
        static const char alphabet[] = {'a',    'A', 'b',  'B',  '\xE4', '\xC4', '\xDF', '\xF7',
                                        '\xD7', ' ', '\0', '\t', '\r',   '\x1A', 'x'};
        return alphabet[below(int(sizeof alphabet))];
    }

    std::size_t runLength() {
        static const int around[] = {0, 1, 2, 259, 260, 261, 262, 263, 520, 521, 522, 523, 524};
        switch (below(4)) {
        case 0: return std::size_t(around[below(int(sizeof around / sizeof *around))]);
        case 1: return std::size_t(below(8));
        case 2: return std::size_t(below(600));
        default: return std::size_t(below(3000));
        }
    }

    std::string listing() {
        std::string s;
        const int runs = 1 + below(12);
        for (int r = 0; r < runs; ++r) {
            const std::size_t n = runLength();
            for (std::size_t i = 0; i < n; ++i)
                s.push_back(letter());
            // A CR right at a piece edge or before the line feed, now and then.
            if (below(3) == 0 && !s.empty()) s.back() = '\r';
            if (below(5) != 0) s.push_back('\n');
        }
        if (below(3) == 0) s.push_back('\x1A');
        return s;
    }

    // Mostly a piece of the listing itself, with its case changed at random,
    // so that hits, near misses and border crossings are all common.
    std::string search(const std::string& data) {
        std::string s;
        const std::size_t cr = data.empty()
                                   ? std::string::npos
                                   : data.rfind('\r', std::size_t(below(int(data.size()))));
        if (cr != std::string::npos && below(3) == 0) {
            // Ending in a CR: the CRs that the reader removes must not match.
            const std::size_t len = std::min(cr + 1, 1 + std::size_t(below(8)));
            s = data.substr(cr + 1 - len, len);
        } else if (!data.empty() && below(5) != 0) {
            const std::size_t at = std::size_t(below(int(data.size())));
            const std::size_t len = 1 + std::size_t(below(below(4) == 0 ? 270 : 6));
            s = data.substr(at, len);
        } else {
            const int len = 1 + below(4);
            for (int i = 0; i < len; ++i)
                s.push_back(letter());
        }
        for (char& c : s)
            if (below(3) == 0) c = static_cast<char>(caseFoldByte(static_cast<unsigned char>(c)));
        return s;
    }

  private:
    std::mt19937 rng_;
};

TEST(BlockScanRandom, LineReaderFollowsTheFormat) {
    fixture::DriveC drive;
    Generator gen(20240601);
    for (int round = 0; round < 300; ++round) {
        const std::string data = gen.listing();
        drive.write("R.LST", data);
        std::vector<std::string> lines;
        ListingReader reader = openListing("\\R.LST");
        while (!atEnd(reader))
            lines.push_back(nextLine(reader));
        closeListing(reader);
        ASSERT_EQ(lines, modelLines(data)) << "round " << round;
    }
}

TEST(BlockScanRandom, BlockScanEqualsLineByLine) {
    fixture::DriveC drive;
    int hits = 0;
    int cases = 0;
    for (unsigned seed : {1u, 7u, 1997u}) {
        Generator gen(seed);
        for (int round = 0; round < 400; ++round) {
            const std::string data = gen.listing();
            drive.write("R.LST", data);
            for (int k = 0; k < 6; ++k) {
                const bool matchCase = gen.below(2) == 0;
                std::string search = gen.search(data);
                if (!matchCase) search = caseFold(search);
                const bool expected = lineByLine("\\R.LST", search, matchCase);
                ASSERT_EQ(blockScan("\\R.LST", search, matchCase), expected)
                    << "seed " << seed << " round " << round << " search length " << search.size()
                    << " match case " << matchCase;
                hits += expected;
                ++cases;
            }
        }
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(hits, cases / 5);
    EXPECT_LT(hits, cases * 4 / 5);
}

TEST(BlockScanRandom, EndsAtBlockBorders) {
    // Listings whose last bytes fall on, just before and just after a block
    // border, with CRs and the end mark at the end, and with the last run of
    // the listing (after its last line feed) around one and two pieces long.
    fixture::DriveC drive;
    const std::string tails[] = {"X", "X\x1A", "X\r", "X\r\x1A", "X\x1A\x1A", "X\r\n", "X\n\x1A"};
    const std::string searches[] = {"X", "X\r", "\x1A", "X\x1A", "aX", "aX\r"};
    const std::size_t lastRuns[] = {0, 259, 260, 261, 262, 263, 521, 522, 523};
    int compared = 0;
    for (std::size_t lastRun : lastRuns) {
        for (std::size_t total = 2040; total <= 4100; ++total) {
            if (total > 2056 && total < 4088) continue;
            for (const std::string& tail : tails) {
                std::string data;
                const std::size_t runStart = lastRun ? total - tail.size() - lastRun : 0;
                while (data.size() + tail.size() < total) {
                    const bool lineEnd = data.size() + 1 == runStart ||
                                         (data.size() < runStart && data.size() % 100 == 99);
                    data += lineEnd ? '\n' : 'a';
                }
                data += tail;
                drive.write("E.LST", data);
                std::vector<std::string> lines;
                ListingReader reader = openListing("\\E.LST");
                while (!atEnd(reader))
                    lines.push_back(nextLine(reader));
                closeListing(reader);
                ASSERT_EQ(lines, modelLines(data)) << "size " << total << " last run " << lastRun;
                for (const std::string& search : searches) {
                    ASSERT_EQ(blockScan("\\E.LST", search, true),
                              lineByLine("\\E.LST", search, true))
                        << "size " << total << " last run " << lastRun << " tail " << tail.size()
                        << " search " << search;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

TEST(BlockScanRandom, HitsAcrossTheHostReadBorders) {
    // The scan searches where the host reads put the bytes (4 KB first, then
    // 128 KB at a time): a hit, a piece border or a CR that the reader
    // removes, placed on and around those borders, with long runs before them.
    fixture::DriveC drive;
    const std::size_t borders[] = {4096, 4096 + 131072, 4096 + 2 * 131072};
    const std::string searches[] = {"QorTreffer", "ffer\r", "Qor"};
    int compared = 0;
    for (std::size_t border : borders) {
        for (std::size_t runBefore : {std::size_t(100), std::size_t(300), std::size_t(600)}) {
            for (std::size_t shift = 0; shift < 14; ++shift) {
                std::string data;
                while (data.size() + runBefore + 20 < border)
                    data += data.size() % 97 == 96 ? '\n' : 'a';
                data += '\n';
                data.append(border - data.size() - 12 + shift - std::min(shift, runBefore), 'b');
                data += shift % 2 ? "QorTreffer\r\n" : "QorTreffer";
                data.append(500, 'c');
                drive.write("H.LST", data);
                for (const std::string& search : searches) {
                    ASSERT_EQ(blockScan("\\H.LST", search, true),
                              lineByLine("\\H.LST", search, true))
                        << "border " << border << " shift " << shift << " run " << runBefore
                        << " search " << search.size();
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 3 * 3 * 14 * 3);
}

} // namespace
