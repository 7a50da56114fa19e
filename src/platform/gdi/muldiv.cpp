// MulDiv: a * b / c with a 64-bit product, rounded to the nearest integer.
#include "platform/gdi/gdi.h"

#include <climits>
#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = std::int64_t(number) * numerator;
    bool negative = (product < 0) != (denominator < 0);
    // Magnitudes fit: |product| <= 2^62, |denominator| <= 2^31.
    std::uint64_t p = product < 0 ? std::uint64_t(-product) : std::uint64_t(product);
    std::uint64_t d =
        denominator < 0 ? std::uint64_t(-std::int64_t(denominator)) : std::uint64_t(denominator);
    std::uint64_t q = (p + d / 2) / d; // halves away from zero
    // A result that does not fit reports -1, as a division by 0 does.
    if (negative ? q > std::uint64_t(INT_MAX) + 1 : q > std::uint64_t(INT_MAX)) return -1;
    return negative ? int(-std::int64_t(q)) : int(q);
}
