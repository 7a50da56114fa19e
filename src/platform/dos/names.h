// Names of host entries as DOS shows them: the long name in OEM 850 (and in
// ANSI 1252 for lookups by the texts that lists show) and the 8.3 short name.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The long name of a host name (UTF-8, invalid bytes taken as 1252) in OEM 850;
// characters without an OEM form, and '\' (a DOS separator), become '_'.
std::string longNameOem(std::string_view hostName);
// The same long name in ANSI 1252, for lookups by the texts lists show.
std::string longNameAnsi(std::string_view hostName);

// True when the OEM text is a valid 8.3 name as it stands ("TEST.LST").
bool isValidShortName(std::string_view oemName);

// The 11-byte padded form of a short name ("TEST    LST"), for pattern matching.
using FcbName = std::array<char, 11>;
FcbName fcbName(std::string_view shortName);

// Gives every name of one directory its short name. `hostNames` are in byte
// order; the result has one short name for each, in the same order. Names that
// are valid 8.3 names once upper-cased keep that form when it is unique (the
// first in byte order wins); the others get a ~N alias, numbered in byte order
// among the names that share its basis and extension, never colliding.
std::vector<std::string> assignShortNames(const std::vector<std::string>& hostNames);

} // namespace dos
