// Names of host entries as DOS shows them: the long name in OEM 850 (and its
// ANSI 1252 form, as lists show it) and the pieces of 8.3 short names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dos {

// A host name (UTF-8, invalid bytes taken as 1252) as a DOS long name.
struct LongName {
    std::string oem;
    bool oemExact = true; // every character kept in OEM
    bool exact = true;    // ... and in the ANSI form of that as well
};
// Characters without an OEM form, and those that a DOS path reads otherwise
// ('\' and '/' separators, ':' a drive, '*' and '?' wildcards), become '_';
// blanks at both ends are dropped (the program drops them from a directory
// name it enters); a name left empty or of dots alone becomes "_".
LongName naturalLongName(std::string_view hostName);

// Byte by byte between the code pages; '_' for a character with no form.
std::string ansiOf(std::string_view oem);
std::string oemOf(std::string_view ansi);
// ANSI upper case of a whole text.
std::string ansiUpperString(std::string_view s);

// True when the OEM text is a valid 8.3 name as it stands ("TEST.LST").
bool isValidShortName(std::string_view oemName);

// The 11-byte padded form of a short name ("TEST    LST"), for pattern matching.
using FcbName = std::array<char, 11>;
FcbName fcbName(std::string_view shortName);
// The short name again from its padded form (short names hold no blanks).
std::string shortNameOf(const FcbName& fcb);

// A VFAT-style alias of an OEM long name: leading dots and blanks dropped,
// blanks and dots inside dropped, invalid characters replaced by '_', upper
// case; a basis of up to six characters and an extension of up to three
// from the last dot.
struct AliasParts {
    std::string basis;
    std::string ext;
};
AliasParts aliasParts(std::string_view oemName);
// "BASIS~N.EXT"; a longer number shortens the basis.
std::string aliasWithNumber(const AliasParts& parts, unsigned number);

// The long name with "~N" before its extension ("readme~2.lst"), at most
// 255 characters.
std::string numberedLongName(std::string_view oemName, unsigned number);

} // namespace dos
