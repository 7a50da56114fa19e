// The two byte foldings of the search: the case fold that makes a search
// ignore case (search string and listing lines pass through the same map), and
// the lower fold that shows plain 8.3 names in lower case in the lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// a-z and 0xE0-0xFE become 0x20 lower; every other byte (0xDF, 0xFF ...) stays.
unsigned char caseFoldByte(unsigned char c);
std::string caseFold(std::string_view text);
// Folds a block in place.
void caseFoldBlock(unsigned char* data, std::size_t length);
// The bytes whose case fold is `folded`, in increasing order, into `out`;
// their number: 0 (a lower-case letter is nobody's fold), 1 or 2.
int bytesFoldingTo(unsigned char folded, unsigned char out[2]);

// A-Z and 0xC0-0xDE become 0x20 higher; every other byte stays.
unsigned char lowerFoldByte(unsigned char c);
std::string lowerFold(std::string_view text);
