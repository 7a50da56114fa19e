// How the block scan keeps to the line format. It searches inside the DOS
// services' read-ahead buffer: each span read there comes with the carry (the
// unfinished last piece of the bytes read so far, which always starts a
// piece) kept just before it. Only pieces that are complete are
// searched: those that end in the area at a line feed or at a piece border
// whose next byte is known to be data. So a candidate is checked with the
// bytes on both sides of it at hand, and the last byte read, which may be the
// end mark, is never looked at before the file's end is known.
#include "search/block_scan.h"

#include "platform/dos/dos.h"
#include "search/case_fold.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char lineFeed = 0x0A;
constexpr std::size_t pieceBytes = std::size_t(maxLineBytes);
// Blocks looked through at once, at most: the first time one, then twice as
// many each time (a hit in the first lines is found after one block).
constexpr std::size_t windowBlocks = 16;
// A carry is at most one piece and the one byte after it.
static_assert(pieceBytes + 1 <= dos::heldReadKeep);

const unsigned char* lastLineFeed(const unsigned char* data, std::size_t length) {
    return static_cast<const unsigned char*>(::memrchr(data, lineFeed, length));
}

// The end of the complete pieces among the first `known` bytes, each of which
// is data and followed by at least one more byte.
std::size_t completePieces(const unsigned char* data, std::size_t known) {
    if (known == 0) return 0;
    if (data[known - 1] == lineFeed) return known;
    const unsigned char* lf = lastLineFeed(data, known);
    const std::size_t base = lf ? std::size_t(lf - data) + 1 : 0;
    return base + pieceBytes * ((known - 1 - base) / pieceBytes);
}

// Finds a hit that lies wholly inside one piece of data[0, limit). data[0]
// starts a piece; `dataEnd` is the end of the data when the file has ended
// within the area, else beyond `limit`.
class PieceSearch {
  public:
    PieceSearch(const unsigned char* data, std::size_t limit, std::size_t dataEnd,
                const SearchPattern& p)
        : data_(data), limit_(limit), dataEnd_(dataEnd), p_(p) {}

    bool found() {
        const std::size_t m = p_.bytes.size();
        if (m > limit_) return false;
        // Candidates are where the anchor can lie: up to `last`, exclusive.
        const std::size_t last = limit_ - m + p_.anchor + 1;
        std::size_t from = p_.anchor;
        while (from < last) {
            const std::size_t hit = nextAnchor(from, last);
            if (hit == last) return false;
            const std::size_t at = hit - p_.anchor;
            if (matchesAt(at) && insidePiece(at, m)) return true;
            from = hit + 1;
        }
        return false;
    }

  private:
    // The first place in [from, last) that holds one of the anchor's bytes,
    // or `last`. With two bytes each is looked for on its own, and the next
    // place of each is kept, so that every byte is looked at once per byte.
    std::size_t nextAnchor(std::size_t from, std::size_t last) {
        for (int k = 0; k < p_.anchorByteCount; ++k) {
            if (next_[k] != unknown && next_[k] >= from) continue;
            const void* at = std::memchr(data_ + from, p_.anchorBytes[k], last - from);
            next_[k] = at ? std::size_t(static_cast<const unsigned char*>(at) - data_) : last;
        }
        return p_.anchorByteCount == 2 ? std::min(next_[0], next_[1]) : next_[0];
    }

    // Whether the search string lies at `at`; with case ignored the bytes
    // there are folded one by one, and only here.
    bool matchesAt(std::size_t at) const {
        const auto* wanted = reinterpret_cast<const unsigned char*>(p_.bytes.data());
        const std::size_t m = p_.bytes.size();
        if (!p_.foldData) return std::memcmp(data_ + at, wanted, m) == 0;
        for (std::size_t j = 0; j < m; ++j)
            if (caseFoldByte(data_[at + j]) != wanted[j]) return false;
        return true;
    }

    // Candidates come in increasing order, so the line start is found by one
    // forward pass over the line feeds.
    std::size_t lineStartOf(std::size_t at) {
        while (scanned_ < at) {
            const void* lf = std::memchr(data_ + scanned_, lineFeed, at - scanned_);
            if (!lf) {
                scanned_ = at;
                break;
            }
            scanned_ = std::size_t(static_cast<const unsigned char*>(lf) - data_) + 1;
            lineStart_ = scanned_;
        }
        return lineStart_;
    }

    // The candidate holds no line feed (the pattern has none); it must not
    // cross a piece border nor end with a carriage return the reader removes.
    bool insidePiece(std::size_t at, std::size_t m) {
        const std::size_t line = lineStartOf(at);
        const std::size_t pieceEnd = line + pieceBytes * ((at - line) / pieceBytes + 1);
        if (at + m > pieceEnd) return false;
        if (!p_.endsWithCarriageReturn) return true;
        const std::size_t next = at + m;
        if (next >= dataEnd_) return true; // the last line keeps its bytes
        return !(data_[next] == lineFeed || next == pieceEnd);
    }

    const unsigned char* data_;
    std::size_t limit_;
    std::size_t dataEnd_;
    const SearchPattern& p_;
    std::size_t lineStart_ = 0;
    std::size_t scanned_ = 0;
    static constexpr std::size_t unknown = ~std::size_t(0);
    std::size_t next_[2] = {unknown, unknown}; // the next place of each anchor byte
};

// Whether the sink asks to stop, once every blocksBetweenSteps blocks.
bool stopAsked(SearchSink* sink, std::size_t& bytesSinceStep) {
    constexpr std::size_t bytesBetweenSteps = std::size_t(blocksBetweenSteps) * listingBlockSize;
    if (!sink || bytesSinceStep < bytesBetweenSteps) return false;
    bytesSinceStep = 0;
    sink->betweenSteps();
    return sink->stopRequested();
}

} // namespace

bool scanOpenListing(ListingReader& reader, const SearchPattern& pattern, SearchSink* sink) {
    if (!pattern.possible) return false;
    std::size_t held = 0;
    std::size_t blocks = 1;
    std::size_t bytesSinceStep = 0;
    for (;;) {
        if (stopAsked(sink, bytesSinceStep)) {
            reader.stopped = true;
            return false;
        }
        // The next bytes where the read-ahead holds them, the carry kept
        // just before them.
        const ListingSpan span =
            readListingSpan(reader, blocks * std::size_t(listingBlockSize), held);
        if (!span.data) return false; // nothing read: not open, or cancelled
        const unsigned char* data = span.data - held;
        std::size_t n = held + std::size_t(span.block.count);
        bytesSinceStep += std::size_t(span.block.count);
        const bool last = span.block.count == 0;
        if (last && span.block.fileEnd && n > 0 && data[n - 1] == endMark) --n;
        const std::size_t limit = last ? n : completePieces(data, n - 1);
        if (PieceSearch(data, limit, n, pattern).found()) return true;
        if (last) return false;
        held = n - limit;
        blocks = std::min(2 * blocks, windowBlocks);
    }
}
