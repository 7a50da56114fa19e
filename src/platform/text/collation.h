// The sort order of sorted lists over code page 1252, as the old language
// driver compared: case ignored first, symbols and punctuation before digits,
// digits before letters, letters with diacritics next to their base letter.
#pragma once

#include <string_view>

namespace text {

// Negative, zero or positive as `a` sorts before, with or after `b`. The order
// is total: zero only for identical strings. Levels, each deciding only when
// the ones before it tie:
//  1. base characters: ']' and '.' (the end of a bracketed entry and the
//     start of an extension) first, control codes, the blank, the other
//     punctuation and symbols, digits, letters a-z, then micro sign; a
//     letter with a diacritic counts as its base letter, ß as "ss",
//     æ as "ae", œ as "oe", þ as "th", superscript digits as digits;
//  2. diacritics: the plain letter before its marked forms;
//  3. case: lower before upper;
//  4. the bytes.
int ansiCollate(std::string_view a, std::string_view b);

} // namespace text
