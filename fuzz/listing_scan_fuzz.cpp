// The listing reader and the block scan. A listing, a search string and
// perhaps a read failure after some bytes come from the input; then
// - the lines the reader gives are the lines of the format's rules, over the
//   bytes that were delivered (an end mark is dropped only at the file's end),
// - the block scan finds the string exactly when a line-by-line reading does.
//
// Input: flags (bit 0 match case, bit 1 search string folded, bit 2 a read
// failure), where reading fails (16 bits, taken modulo the listing's size
// plus one), the search string up to a NUL, the listing.
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch.h"

#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "search/case_fold.h"
#include "search/line_reader.h"
#include "search/listing_scan.h"

#include <string>
#include <vector>

namespace {

constexpr const char* listingName = "\\F.LST";

// The line format written down from its rules, over bytes in memory.
std::vector<std::string> formatLines(std::string data, bool fileEnded) {
    if (fileEnded && !data.empty() && data.back() == '\x1A') data.pop_back();
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < data.size()) {
        const std::size_t lf = data.find('\n', i);
        const std::size_t runEnd = lf == std::string::npos ? data.size() : lf;
        const bool piece = runEnd - i > std::size_t(maxLineBytes);
        std::string line = data.substr(i, piece ? std::size_t(maxLineBytes) : runEnd - i);
        if ((piece || lf != std::string::npos) && !line.empty() && line.back() == '\r')
            line.pop_back();
        i = piece ? i + std::size_t(maxLineBytes) : (lf == std::string::npos ? runEnd : lf + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> readerLines() {
    ListingReader reader = openListing(listingName);
    std::vector<std::string> lines;
    while (!atEnd(reader))
        lines.push_back(nextLine(reader));
    closeListing(reader);
    return lines;
}

void setUpDrive() {
    static const bool done = [] {
        scratch::makeDir(scratch::path("c"));
        scratch::setEnv("QOR_DRIVES", "C=" + scratch::path("c"));
        dos::resetDos();
        dos::selectDisk(2);
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpDrive();
    FuzzInput in(data, size);
    const std::uint8_t flags = in.byte();
    const bool matchCase = flags & 1;
    const bool readFails = flags & 4;
    const std::uint16_t failAt = in.word();
    std::string search = in.upTo('\0');
    if (flags & 2) search = caseFold(search);
    const std::string listing = in.rest();
    scratch::writeFile(scratch::path("c/F.LST"), listing);

    // A read that reaches the failure offset fails, even at the file's end.
    const std::size_t failAfter = failAt % (listing.size() + 1);
    dos::failReadsAfter(readFails ? static_cast<long long>(failAfter) : -1);
    const std::string delivered = readFails ? listing.substr(0, failAfter) : listing;

    const std::vector<std::string> lines = readerLines();
    FUZZ_CHECK(lines == formatLines(delivered, !readFails));

    bool lineHit = false;
    for (const std::string& line : lines) {
        const std::string compared = matchCase ? line : caseFold(line);
        if (!search.empty() && compared.find(search) != std::string::npos) lineHit = true;
    }
    const ListingScan scan = scanListing(listingName, preparePattern(search, matchCase));
    FUZZ_CHECK(scan.opened && scan.hit == lineHit);
    dos::failReadsAfter(-1);
    return 0;
}
