// How the block scan keeps to the line format. The work area holds a carry
// (the unfinished last piece of the bytes read so far, which always starts a
// piece) followed by the next block. Only pieces that are complete are
// searched: those that end in the area at a line feed or at a piece border
// whose next byte is known to be data. So a candidate is checked with the
// bytes on both sides of it at hand, and the last byte read, which may be the
// end mark, is never looked at before the file's end is known.
#include "search/block_scan.h"

#include "search/case_fold.h"

#include <cstring>

namespace {

constexpr unsigned char lineFeed = 0x0A;
constexpr std::size_t pieceBytes = std::size_t(maxLineBytes);
// A carry is at most one piece and the one byte after it.
constexpr std::size_t workBytes = pieceBytes + 1 + std::size_t(listingBlockSize);

struct WorkArea {
    unsigned char bytes[workBytes];
};

const unsigned char* lastLineFeed(const unsigned char* data, std::size_t length) {
    for (std::size_t i = length; i > 0; --i)
        if (data[i - 1] == lineFeed) return data + i - 1;
    return nullptr;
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
        const auto anchorByte = static_cast<unsigned char>(p_.bytes[p_.anchor]);
        const auto* wanted = reinterpret_cast<const unsigned char*>(p_.bytes.data());
        std::size_t from = 0;
        while (from + m <= limit_) {
            const void* hit =
                std::memchr(data_ + from + p_.anchor, anchorByte, limit_ - m - from + 1);
            if (!hit) return false;
            const std::size_t at =
                std::size_t(static_cast<const unsigned char*>(hit) - data_) - p_.anchor;
            if (std::memcmp(data_ + at, wanted, m) == 0 && insidePiece(at, m)) return true;
            from = at + 1;
        }
        return false;
    }

  private:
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
};

} // namespace

bool scanOpenListing(ListingReader& reader, const SearchPattern& pattern) {
    if (!pattern.possible) return false;
    WorkArea work;
    unsigned char* data = work.bytes;
    std::size_t held = 0;
    for (;;) {
        const ListingBlock block = readListingBlock(reader, data + held);
        const bool last = block.count == 0;
        if (pattern.foldData) caseFoldBlock(data + held, std::size_t(block.count));
        std::size_t n = held + std::size_t(block.count);
        if (last && block.fileEnd && n > 0 && data[n - 1] == endMark) --n;
        const std::size_t limit = last ? n : completePieces(data, n - 1);
        if (PieceSearch(data, limit, n, pattern).found()) return true;
        if (last) return false;
        held = n - limit;
        std::memmove(data, data + limit, held);
    }
}
