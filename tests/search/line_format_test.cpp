// The line format and the listing scan, on tables of byte fixtures.
#include "fixture/drive_c.h"
#include "platform/dos/testing.h"
#include "search/case_fold.h"
#include "search/line_reader.h"
#include "search/listing_scan.h"
#include "search/search_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string run(char c, std::size_t n) {
    return std::string(n, c);
}

// Scans a listing that must open; whether it holds the string.
bool holds(const std::string& name, const std::string& searchString, bool matchCase) {
    // The string goes into the pattern as given, so a caller that ignores case must fold it first,
    // as the tables below do with caseFold.
    const ListingScan scan = scanListing(name, preparePattern(searchString, matchCase));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns bool.
    EXPECT_TRUE(scan.opened) << name;
    return scan.hit;
}

Lines readLines(const std::string& name) {
    Lines lines;
    ListingReader reader = openListing(name);
    // The end is asked before the first line is taken, so a listing of 0 bytes, or of the end mark
    // alone, gives no lines instead of one empty line.
    while (!atEnd(reader))
        lines.push_back(nextLine(reader));
    closeListing(reader);
    return lines;
}

struct LineCase {
    const char* label;
    std::string bytes;
    Lines lines;
};

TEST(LineFormat, BytesReadAsLines) {
    const std::string a261 = run('a', 261);
    // A line longer than 261 bytes comes back in pieces of 261. A line feed right after a full
    // piece belongs to that piece ("b" is next), but CR LF there leaves an empty line of its own.
    // Exactly 522 bytes give two pieces and no empty third. Literals are split after \x1A where a
    // "b" follows, since a hex escape would swallow it as another digit.
    const std::vector<LineCase> cases = {
        {"0 bytes", "", {}},
        {"only the end mark", "\x1A", {}},
        {"end mark after CR LF", "abc\r\n\x1A", {"abc"}},
        {"last line without line feed", "abc\nxyz", {"abc", "xyz"}},
        {"no empty line after a final line feed", "abc\n", {"abc"}},
        {"empty lines", "\n\n", {"", ""}},
        {"CR CR LF keeps one CR", "abc\r\r\n", {"abc\r"}},
        {"CR alone is no line end", "abc\rdef\r", {"abc\rdef\r"}},
        {"CR at the data end stays", "abc\r\x1A", {"abc\r"}},
        {"300 bytes as 261 and 39", run('x', 300), {run('x', 261), run('x', 39)}},
        {"522 bytes as two pieces", run('x', 522), {run('x', 261), run('x', 261)}},
        {"261 bytes then line feed", a261 + "\nb", {a261, "b"}},
        {"piece ending in CR", run('a', 260) + "\rbbb", {run('a', 260), "bbb"}},
        {"CR after a full piece", a261 + "\r\n", {a261, ""}},
        {"NUL and tab stay", std::string("a\0b\tc\n", 6), {std::string("a\0b\tc", 5)}},
        {"only the last 0x1A is the end mark", "\x1A\x1A", {"\x1A"}},
        {"0x1A inside a line",
         "a\x1A"
         "b\n\x1A",
         {"a\x1A"
          "b"}},
    };
    // Each case gets a drive of its own, so neither files nor DOS state carry over from the case
    // before.
    for (const LineCase& c : cases) {
        fixture::DriveC drive;
        drive.write("T.LST", c.bytes);
        EXPECT_EQ(readLines("\\T.LST"), c.lines) << c.label;
    }
}

TEST(LineFormat, LinesAcrossBlockBorders) {
    // Lines of every length around the block size, so that line feeds, CRs and
    // the end mark fall on both sides of a 2048-byte border.
    fixture::DriveC drive;
    // len counts the first line with its CR LF. At 2048 the line feed is the last byte of the
    // first block; at 2049 the CR ends that block and the line feed starts the next. At 2045 the
    // border falls inside "tail".
    for (std::size_t len : {2045u, 2046u, 2047u, 2048u, 2049u, 4095u, 4096u, 4097u}) {
        std::string bytes = run('q', len - 2) + "\r\n" + "tail\r\n\x1A";
        drive.write("B.LST", bytes);
        const Lines lines = readLines("\\B.LST");
        ASSERT_FALSE(lines.empty()) << len;
        EXPECT_EQ(lines.back(), "tail") << len;
        // The long line arrives in pieces, so the sum of their sizes is checked and not their
        // number. For len 2048 that is 2046 bytes of q plus 4 of "tail", 2050 in all; a CR, line
        // feed or end mark left in would raise it.
        std::size_t total = 0;
        for (const std::string& l : lines)
            total += l.size();
        EXPECT_EQ(total, len - 2 + 4) << len;
    }
}

TEST(LineFormat, FailedReadEndsTheData) {
    fixture::DriveC drive;
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    drive.write("F.LST", bytes);
    // The 1000 lines take 9890 bytes, far more than one block, so the failure must cut the listing
    // short.
    dos::failReadsAfter(listingBlockSize);
    const Lines lines = readLines("\\F.LST");
    // The failure has to be switched off here, since the last check reads the same file again and
    // expects all 1000 lines.
    dos::failReadsAfter(-1);
    // The lines up to the failure are read, the rest is gone; no error.
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 1000u);
    EXPECT_EQ(lines.front(), "line 0");
    EXPECT_EQ(readLines("\\F.LST").size(), 1000u);
}

struct ScanCase {
    const char* label;
    std::string bytes;
    std::string search; // as the driver hands it over (folded when case is ignored)
    bool matchCase;
    bool hit;
};

TEST(ListingScan, HitsByTheLineFormat) {
    std::string line300 = run('-', 300);
    // The first piece ends in "SUC" and the second begins with "HE", so neither holds the whole
    // string and no hit is expected.
    line300.replace(258, 5, "SUCHE"); // bytes 259..263, across the piece border
    std::string second = run('-', 300);
    // Offset 261 is the first byte of the second piece, so the string lies whole inside it.
    second.replace(261, 5, "SUCHE"); // bytes 262..266, in the second piece
    std::string blockBorder;
    for (int i = 0; i < 20; ++i)
        blockBorder += run('x', 100) + "\n";
    // The 20 lines take 2020 bytes and 26 y fill up to 2046, so "HE" ends the first 2048-byte
    // block and "LLO" starts the next. The line is only 31 bytes long: unlike a piece border, a
    // block border must not break a match.
    blockBorder += run('y', 2046 - blockBorder.size()) + "HELLO\n";
    // A CR as byte 261 of a piece is dropped when more data follows, even without a line feed, but
    // stays when the data ends there. Strings holding NUL bytes are built with an explicit length,
    // or they would stop at the first NUL.
    const std::vector<ScanCase> cases = {
        {"0 bytes", "", "a", true, false},
        {"the end mark is no data", "\x1A", "\x1A", true, false},
        {"a 0x1A before the last byte is data", "\x1A\x1A", "\x1A", true, true},
        {"last line without line feed", "abc\nxyz", "xyz", true, true},
        {"CR before LF is removed", "abc\r\n", "c\r", true, false},
        {"second CR stays", "abc\r\r\n", "c\r", true, true},
        {"CR alone stays", "abc\rdef", "c\rd", true, true},
        {"no match across a line feed", "ab\ncd", "b\nc", true, false},
        {"string across the piece border", line300, "SUCHE", true, false},
        {"string in the second piece", second, "SUCHE", true, true},
        {"CR ending a piece is removed", run('a', 260) + "\rb", "a\r", true, false},
        {"nothing across a piece border", run('a', 260) + "\rb", "\rb", true, false},
        {"a full last piece keeps its CR", run('a', 260) + "\r\x1A", "a\r", true, true},
        {"past NUL bytes", std::string("a\0b\0\tSUCH\n", 10), "SUCH", true, true},
        {"across a block border", blockBorder, "HELLO", true, true},
        {"folded umlaut, upper", "\xC4RGER\n", caseFold("\xE4rger"), false, true},
        {"folded umlaut, mixed", "\xC4rger\n", caseFold("\xE4rger"), false, true},
        {"folded umlaut, lower", "viel \xE4rger\n", caseFold("\xE4rger"), false, true},
        {"sharp s has no partner",
         "Stra\xDF"
         "e\n",
         caseFold("STRASSE"), false, false},
        {"division sign folds to times", "a \xF7 b\n", caseFold("\xD7"), false, true},
        {"match case: Abc is not abc", "abc\n", "Abc", true, false},
        {"match case: umlaut as typed", "viel \xE4rger\n", "\xE4rger", true, true},
        {"match case: upper umlaut differs", "\xC4RGER\n", "\xE4rger", true, false},
        {"match case: no fold of the line", "\xC4rger\n", "\xC4RGER", true, false},
        {"match case: Aerger is not aerger", "\xC4rger\n", "\xE4rger", true, false},
        {"match case: capitals as typed", "\xC4RGER\n", "\xC4RGER", true, true},
        {"match case: STRASSE is not Strasse",
         "Stra\xDF"
         "e\n",
         "STRASSE", true, false},
        {"match case: sharp s as typed",
         "Stra\xDF"
         "e\n",
         "Stra\xDF"
         "e",
         true, true},
        {"folded: sharp s matches only itself",
         "STRA\xDF"
         "E\n",
         caseFold("Stra\xDF"
                  "e"),
         false, true},
        {"folded: capitals of STRASSE are no sharp s",
         "Stra\xDF"
         "e\n",
         caseFold("strasse"), false, false},
        {"case ignored: a lower-case letter in the string matches nothing", "abc\nABC\n", "abc",
         false, false},
        {"case ignored: a near miss in one case, a hit in the other",
         "qortreffx QORTREFF\nQorTreffer\n", caseFold("qortreffer"), false, true},
        {"case ignored: the anchor in both cases, no hit", "fFfF qQqQ\n", caseFold("qf"), false,
         false},
        {"blanks are searched", "a  b\n", "  ", true, true},
        {"string longer than a line", run('z', 600), run('z', 262), true, false},
    };
    for (const ScanCase& c : cases) {
        fixture::DriveC drive;
        drive.write("S.LST", c.bytes);
        // The block scan and the line matcher are checked apart against the same expected value,
        // so a failure shows which of the two departs from the line format.
        EXPECT_EQ(holds("\\S.LST", c.search, c.matchCase), c.hit) << c.label;
        // The matcher of one line, which the viewer's find uses, gives the
        // same answer line by line.
        const SearchPattern pattern = preparePattern(c.search, c.matchCase);
        bool anyLine = false;
        for (const std::string& line : readLines("\\S.LST"))
            anyLine = anyLine || lineHolds(pattern, line);
        EXPECT_EQ(anyLine, c.hit) << c.label << ", line by line";
    }
}

TEST(ListingScan, RelativeNamesAndLongNames) {
    fixture::DriveC drive;
    drive.write("PROJEKT/Mein Programm.lst", "10 PRINT \"HALLO\"\r\n");
    // From here the bare name is found through the current directory, while the short name below
    // is given from the root.
    dos::changeDirectory("\\PROJEKT");
    EXPECT_TRUE(holds("Mein Programm.lst", "HALLO", true));
    EXPECT_TRUE(holds("\\PROJEKT\\MEINPR~1.LST", "HALLO", true));
    // The same listing misses on case alone, so the two hits above do come from its text.
    EXPECT_FALSE(holds("Mein Programm.lst", "hallo", true));
}

TEST(ListingScan, StopsReadingAtTheFirstHit) {
    fixture::DriveC drive;
    std::string big = "10 REM TREFFER\r\n";
    while (big.size() < 1'000'000)
        big += "20 PRINT \"nichts\"\r\n";
    drive.write("BIG.LST", big);

    // The counter is a running total, so each scan is measured as a difference from a value taken
    // just before it.
    std::uint64_t before = dos::bytesReadCount();
    EXPECT_TRUE(holds("\\BIG.LST", "TREFFER", true));
    // The hit is in the first line; the bound allows one block beyond the one that holds it, out
    // of about a million bytes.
    EXPECT_LE(dos::bytesReadCount() - before, std::uint64_t(2 * listingBlockSize));

    before = dos::bytesReadCount();
    EXPECT_FALSE(holds("\\BIG.LST", "FEHLT", true));
    // Without a hit the count must equal the file size exactly, so no byte is left out or read
    // twice.
    EXPECT_EQ(dos::bytesReadCount() - before, big.size());
}

TEST(ListingScan, FailedReadCountsAsTheEnd) {
    fixture::DriveC drive;
    std::string bytes;
    // At least three blocks of filler put LATE well behind the point of failure, while EARLY
    // stands in the first block.
    while (bytes.size() < 3 * std::size_t(listingBlockSize))
        bytes += "fuellzeile\r\n";
    drive.write("EARLY.LST", "EARLY\r\n" + bytes);
    drive.write("LATE.LST", bytes + "LATE\r\n");
    dos::failReadsAfter(listingBlockSize);
    EXPECT_TRUE(holds("\\EARLY.LST", "EARLY", true));
    // holds also expects the listing to count as opened: a failed read gives a plain miss, not a
    // failed open.
    EXPECT_FALSE(holds("\\LATE.LST", "LATE", true));
    dos::failReadsAfter(-1);
    // With the failure off the same file gives the hit, so the miss above was due to the failed
    // read.
    EXPECT_TRUE(holds("\\LATE.LST", "LATE", true));
}

TEST(CaseFold, AllBytes) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        unsigned char expected = c;
        // Both ranges move down by 0x20, for example 0xE4 to 0xC4. 0xFF lies outside and stays;
        // moved down it would collide with 0xDF.
        if ((b >= 0x61 && b <= 0x7A) || (b >= 0xE0 && b <= 0xFE)) expected = c - 0x20;
        EXPECT_EQ(caseFoldByte(c), expected) << b;
        unsigned char lower = c;
        // The reverse ranges end at 0x5A and 0xDE, so 0xDF is left alone in this direction too.
        if ((b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xDE)) lower = c + 0x20;
        EXPECT_EQ(lowerFoldByte(c), lower) << b;
    }
    EXPECT_EQ(caseFoldByte(0xF7), 0xD7);
    EXPECT_EQ(caseFoldByte(0xDF), 0xDF);
    EXPECT_EQ(caseFoldByte(0xFF), 0xFF);
    EXPECT_EQ(lowerFoldByte(0xD7), 0xF7);

    // The block fold (used on listing data) agrees with the byte fold at every
    // length and alignment.
    std::string all;
    for (int r = 0; r < 3; ++r)
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
    for (std::size_t len : {0u, 1u, 31u, 32u, 33u, 100u, 768u}) {
        // Starting at offset 7 shifts the byte values against the start of the string. Only 761
        // bytes remain from there, so the length 768 is cut to 761.
        std::string s = all.substr(7, std::min<std::size_t>(len, all.size() - 7));
        std::string expected = s;
        // The expected text is built with the byte fold, whose 256 results were checked above.
        for (char& c : expected)
            c = static_cast<char>(caseFoldByte(static_cast<unsigned char>(c)));
        EXPECT_EQ(caseFold(s), expected) << len;
    }
    EXPECT_EQ(caseFold("\xE4rger"), "\xC4RGER");
    EXPECT_EQ(lowerFold("TEST.LST"), "test.lst");
}

} // namespace
