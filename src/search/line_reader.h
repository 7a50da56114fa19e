// Reading a listing as text lines. The line format, shared by the search and
// the viewer:
// - the data is the file's bytes, except a single 0x1A that is the file's last
//   byte (an end mark); a 0x1A anywhere else is data;
// - a line runs up to the next line feed, which is consumed and belongs to no
//   line; one carriage return directly before the line feed is removed;
// - a line holds at most 261 bytes: a longer run without a line feed comes in
//   pieces of 261 bytes, reading going on as if a new line started after each;
//   a carriage return that ends such a piece is removed as before a line feed;
// - a last line without a line feed ends at the data end (its bytes stay as
//   they are); a data end right after a line feed adds no empty line;
// - every other byte, NUL and tab included, stays in the line.
// The file is read in blocks of up to 2048 bytes; a failed read ends the data.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dos {
class FileReader;
}

constexpr int listingBlockSize = 2048;
constexpr int maxLineBytes = 261;
constexpr unsigned char endMark = 0x1A;

struct ListingReader {
    std::uint16_t handle = 0;
    bool open = false;
    std::uint16_t openError = 0; // the DOS error code when the open failed
    bool ended = false;          // no more reads: the file ended or a read failed
    bool readFailed = false;     // a read failed (the data counted as ended there)
    std::uint16_t readError = 0; // the DOS error code of that read
    bool stopped = false;        // the search stopped while the listing was read
    // Set: the file is open in this reader of a worker thread and is read
    // through it instead of the handle.
    dos::FileReader* fileReader = nullptr;
    // Set: reading stops (as at the file's end) once this is true.
    const std::atomic<bool>* cancelled = nullptr;
    int pos = 0; // first byte not yet delivered
    int len = 0; // end of the bytes held
    // Only the bytes before `len` are ever read: left unset, so that a
    // listing's reader costs no clearing of 4 KB.
    std::array<unsigned char, 2 * listingBlockSize> buffer;
};

// One read of up to 2048 bytes straight into `into`; a failed read is noted
// in the reader.
struct ListingBlock {
    int count = 0;
    bool fileEnd = false; // the read found the file's end (nothing read)
    bool failed = false;  // the read failed: the data counts as ended here
};
ListingBlock readListingBlock(ListingReader& reader, unsigned char* into);
// The next bytes of the listing where the DOS services hold them, up to
// `most` (at most 65535; fewer may come before the end): `block.count` of
// them at `data`, valid until the next read. The `keep` bytes (at most
// dos::heldReadKeep) before `data` are the last ones the spans before gave;
// `data` is set at the end and after a failed read too, for them (null only
// when nothing was ever read).
struct ListingSpan {
    const unsigned char* data = nullptr;
    ListingBlock block;
};
ListingSpan readListingSpan(ListingReader& reader, std::size_t most, std::size_t keep);

// Opens the listing for reading only (DOS 3Dh, access 0), by its name cut at
// 240 characters. When it cannot be opened the reader is not open (and reads
// as ended); what that means is the caller's business.
ListingReader openListing(const std::string& name);
bool atEnd(ListingReader& reader);
// The next line; call only while atEnd gives false.
std::string nextLine(ListingReader& reader);
void closeListing(ListingReader& reader);
