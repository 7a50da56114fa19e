// The line reader: one block of look-ahead is kept so that the byte being
// delivered is known not to be the file's end mark.
#include "search/line_reader.h"

#include "platform/dos/dos.h"
#include "shared/limits.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char lineFeed = 0x0A;
constexpr unsigned char carriageReturn = 0x0D;

// Appends one block to the held bytes (moved to the front first). At the
// file's end a final 0x1A is dropped; after a failed read nothing is dropped,
// because that byte was not the file's last.
void refill(ListingReader& r) {
    if (r.pos > 0) {
        std::memmove(r.buffer.data(), r.buffer.data() + r.pos, std::size_t(r.len - r.pos));
        r.len -= r.pos;
        r.pos = 0;
    }
    const ListingBlock block = readListingBlock(r, r.buffer.data() + r.len);
    r.len += block.count;
    if (block.count > 0) return;
    r.ended = true;
    if (block.fileEnd && r.len > 0 && r.buffer[std::size_t(r.len - 1)] == endMark) --r.len;
}

// True when the byte at pos is data. While the file goes on, at least one
// byte beyond it is held, so the end mark is recognised before delivery.
bool haveByte(ListingReader& r) {
    while (!r.ended && r.len - r.pos < 2)
        refill(r);
    return r.pos < r.len;
}

} // namespace

ListingBlock readListingBlock(ListingReader& reader, unsigned char* into) {
    ListingBlock block;
    if (!reader.open) {
        block.failed = true;
        return block;
    }
    if (reader.cancelled && reader.cancelled->load(std::memory_order_relaxed)) return block;
    const dos::Regs regs = reader.fileReader ? reader.fileReader->read(into, listingBlockSize)
                                             : dos::readFile(reader.handle, into, listingBlockSize);
    if (regs.carry) {
        block.failed = true;
        reader.readFailed = true;
        reader.readError = regs.ax;
        return block;
    }
    block.count = regs.ax > listingBlockSize ? listingBlockSize : regs.ax;
    block.fileEnd = block.count == 0;
    return block;
}

ListingSpan readListingSpan(ListingReader& reader, std::size_t most, std::size_t keep) {
    ListingSpan span;
    if (!reader.open) {
        span.block.failed = true;
        return span;
    }
    if (reader.cancelled && reader.cancelled->load(std::memory_order_relaxed)) return span;
    const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(most, 0xFFFF));
    const auto kept = static_cast<std::uint16_t>(std::min<std::size_t>(keep, dos::heldReadKeep));
    const dos::Regs regs = reader.fileReader
                               ? reader.fileReader->readHeld(count, kept, span.data)
                               : dos::readFileHeld(reader.handle, count, kept, span.data);
    if (regs.carry) {
        span.block.failed = true;
        reader.readFailed = true;
        reader.readError = regs.ax;
        return span;
    }
    span.block.count = regs.ax;
    span.block.fileEnd = regs.ax == 0;
    return span;
}

ListingReader openListing(const std::string& name) {
    // Cut only where it is too long, so that opening allocates nothing.
    const dos::Regs regs = name.size() <= pathLimit
                               ? dos::openFile(name.c_str(), 0)
                               : dos::openFile(name.substr(0, pathLimit).c_str(), 0);
    ListingReader reader;
    if (regs.carry) {
        reader.openError = regs.ax;
        reader.ended = true;
        return reader;
    }
    reader.handle = regs.ax;
    reader.open = true;
    return reader;
}

bool atEnd(ListingReader& reader) {
    return !haveByte(reader);
}

std::string nextLine(ListingReader& r) {
    std::string line;
    while (haveByte(r)) {
        const unsigned char c = r.buffer[std::size_t(r.pos)];
        if (c == lineFeed) {
            ++r.pos;
            if (!line.empty() && static_cast<unsigned char>(line.back()) == carriageReturn)
                line.pop_back();
            return line;
        }
        if (line.size() == std::size_t(maxLineBytes)) {
            // The run goes on without a line feed: this piece ends here.
            if (static_cast<unsigned char>(line.back()) == carriageReturn) line.pop_back();
            return line;
        }
        line.push_back(static_cast<char>(c));
        ++r.pos;
    }
    return line;
}

void closeListing(ListingReader& reader) {
    if (reader.open) dos::closeFile(reader.handle);
    reader.open = false;
    reader.ended = true;
    reader.pos = reader.len = 0;
}
