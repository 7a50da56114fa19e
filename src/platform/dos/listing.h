// One host directory as DOS sees it: its entries in byte order of host names,
// each with its short and long names and attributes, and hash indexes so that
// a lookup costs the same in a directory of 10,000 entries as in one of 10.
#pragma once

#include "platform/dos/attributes.h"
#include "platform/dos/names.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dos {

struct Entry {
    std::string host;         // host name bytes
    std::string shortName;    // 8.3, OEM upper case ("PROJEK~1")
    std::string longOem;      // long name in OEM 850
    std::string longAnsi;     // long name in ANSI 1252
    std::string longOemUpper; // the same without case, for lookups
    std::string longAnsiUpper;
    FcbName fcb{}; // padded short name for pattern matching
    EntryInfo info;
};

class Listing {
  public:
    Listing() = default;
    Listing(const Listing&) = delete; // the indexes point into the entries
    Listing& operator=(const Listing&) = delete;

    std::string hostDir;
    std::vector<Entry> entries; // byte order of host names
    EntryInfo self;             // the directory itself (for "." and "..")

    // The entry a DOS path component names, or nullptr. Exact long names come
    // first (so of TEST.LST and Test.lst each is found by its own name), then,
    // without case, short names, OEM long names and ANSI long names.
    const Entry* find(std::string_view component) const;
    // The entry of a host name, or nullptr.
    const Entry* findHost(std::string_view hostName) const;

    // Builds the indexes; the entries must not change afterwards.
    void buildIndexes();

  private:
    // Entries sharing a folded long name are chained in byte order.
    struct FoldedIndex {
        std::unordered_map<std::string_view, std::uint32_t> first;
        std::vector<std::uint32_t> next;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    std::uint32_t firstOf(const FoldedIndex& index, const std::string& folded) const;
    const Entry* exactIn(const FoldedIndex& index, const std::string& folded,
                         std::string_view component, std::string Entry::*form) const;

    std::unordered_map<std::string_view, std::uint32_t> byShort_;
    FoldedIndex byOem_;
    FoldedIndex byAnsi_;
};

// Reads a host directory. Returns 0, or the DOS error (3) when it cannot be read.
std::uint16_t readListing(const std::string& hostDir, MountTable& mounts, Listing& out);

// ANSI upper case of a whole text.
std::string ansiUpperString(std::string_view s);

} // namespace dos
