// The list order of text::ansiCollate: a table of weights over the 256 bytes
// of code page 1252, built at compile time, and the comparison level by level.
#include "platform/text/collation.h"

#include <array>
#include <cstdint>

namespace text {

namespace {

// One element of a character's sort key at each level. Primary 0 ends a key.
struct Unit {
    std::uint16_t primary = 0;
    std::uint8_t secondary = 0; // which diacritic or variant; 0 the plain form
    std::uint8_t tertiary = 0;  // 0 lower case or caseless, 1 upper case
};

// A character gives one unit, or two where it sorts as two letters (ß, æ, œ, þ).
struct Weights {
    Unit first;
    Unit second;
};

using Table = std::array<Weights, 256>;

// Kinds of variant, in their order at the second level.
enum Mark : std::uint8_t {
    Plain,
    Acute,
    Grave,
    Circumflex,
    Tilde,
    Diaeresis,
    Ring,
    Cedilla,
    Stroke,
    Caron,
    Eth,
    Hook,
    Ordinal,
    Ligature,
};

struct Variant {
    unsigned char byte;
    char base;
    std::uint8_t mark;
    bool upper;
};

// Letters with diacritics and the other forms of a base character.
constexpr Variant kVariants[] = {
    {0xE1, 'a', Acute, false},
    {0xC1, 'a', Acute, true},
    {0xE0, 'a', Grave, false},
    {0xC0, 'a', Grave, true},
    {0xE2, 'a', Circumflex, false},
    {0xC2, 'a', Circumflex, true},
    {0xE3, 'a', Tilde, false},
    {0xC3, 'a', Tilde, true},
    {0xE4, 'a', Diaeresis, false},
    {0xC4, 'a', Diaeresis, true},
    {0xE5, 'a', Ring, false},
    {0xC5, 'a', Ring, true},
    {0xAA, 'a', Ordinal, false},
    {0xE7, 'c', Cedilla, false},
    {0xC7, 'c', Cedilla, true},
    {0xF0, 'd', Eth, false},
    {0xD0, 'd', Eth, true},
    {0xE9, 'e', Acute, false},
    {0xC9, 'e', Acute, true},
    {0xE8, 'e', Grave, false},
    {0xC8, 'e', Grave, true},
    {0xEA, 'e', Circumflex, false},
    {0xCA, 'e', Circumflex, true},
    {0xEB, 'e', Diaeresis, false},
    {0xCB, 'e', Diaeresis, true},
    {0x83, 'f', Hook, false},
    {0xED, 'i', Acute, false},
    {0xCD, 'i', Acute, true},
    {0xEC, 'i', Grave, false},
    {0xCC, 'i', Grave, true},
    {0xEE, 'i', Circumflex, false},
    {0xCE, 'i', Circumflex, true},
    {0xEF, 'i', Diaeresis, false},
    {0xCF, 'i', Diaeresis, true},
    {0xF1, 'n', Tilde, false},
    {0xD1, 'n', Tilde, true},
    {0xF3, 'o', Acute, false},
    {0xD3, 'o', Acute, true},
    {0xF2, 'o', Grave, false},
    {0xD2, 'o', Grave, true},
    {0xF4, 'o', Circumflex, false},
    {0xD4, 'o', Circumflex, true},
    {0xF5, 'o', Tilde, false},
    {0xD5, 'o', Tilde, true},
    {0xF6, 'o', Diaeresis, false},
    {0xD6, 'o', Diaeresis, true},
    {0xF8, 'o', Stroke, false},
    {0xD8, 'o', Stroke, true},
    {0xBA, 'o', Ordinal, false},
    {0x9A, 's', Caron, false},
    {0x8A, 's', Caron, true},
    {0xFA, 'u', Acute, false},
    {0xDA, 'u', Acute, true},
    {0xF9, 'u', Grave, false},
    {0xD9, 'u', Grave, true},
    {0xFB, 'u', Circumflex, false},
    {0xDB, 'u', Circumflex, true},
    {0xFC, 'u', Diaeresis, false},
    {0xDC, 'u', Diaeresis, true},
    {0xFD, 'y', Acute, false},
    {0xDD, 'y', Acute, true},
    {0xFF, 'y', Diaeresis, false},
    {0x9F, 'y', Diaeresis, true},
    {0x9E, 'z', Caron, false},
    {0x8E, 'z', Caron, true},
    // Typographic forms of ASCII punctuation, and superscript digits.
    {0xA0, ' ', 1, false},
    {0xAD, '-', 1, false},
    {0x96, '-', 2, false},
    {0x97, '-', 3, false},
    {0x91, '\'', 1, false},
    {0x92, '\'', 2, false},
    {0x82, ',', 1, false},
    {0x93, '"', 1, false},
    {0x94, '"', 2, false},
    {0x84, '"', 3, false},
    {0x88, '^', 1, false},
    {0x98, '~', 1, false},
    {0xB9, '1', 1, false},
    {0xB2, '2', 1, false},
    {0xB3, '3', 1, false},
};

struct Expansion {
    unsigned char byte;
    char first;
    char second;
    bool upper;
};

constexpr Expansion kExpansions[] = {
    {0xE6, 'a', 'e', false}, {0xC6, 'a', 'e', true},  {0x9C, 'o', 'e', false},
    {0x8C, 'o', 'e', true},  {0xDF, 's', 's', false}, {0xFE, 't', 'h', false},
    {0xDE, 't', 'h', true},
};

// Code points of 1252 without a character, and the C0 and DEL controls.
constexpr bool isControl(unsigned c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

constexpr bool isAsciiPunctuation(unsigned c) {
    return (c > 0x20 && c < 0x30) || (c > 0x39 && c < 0x41) || (c > 0x5A && c < 0x61) ||
           (c > 0x7A && c < 0x7F);
}

constexpr Table buildTable() {
    Table t{};
    std::uint16_t next = 1;
    const auto own = [&](unsigned c) { t[c].first = Unit{next++, Plain, 0}; };
    own(']');
    own('.');
    for (unsigned c = 0; c < 256; ++c)
        if (isControl(c)) own(c);
    own(' ');
    for (unsigned c = 0; c < 0x80; ++c)
        if (isAsciiPunctuation(c) && c != ']' && c != '.') own(c);
    // The symbols of the upper half keep their code order, after the ASCII ones.
    for (unsigned c = 0x80; c < 256; ++c) {
        bool taken = isControl(c) || c == 0xB5;
        for (const Variant& v : kVariants)
            taken = taken || v.byte == c;
        for (const Expansion& e : kExpansions)
            taken = taken || e.byte == c;
        if (!taken) own(c);
    }
    for (unsigned c = '0'; c <= '9'; ++c)
        own(c);
    for (unsigned c = 'a'; c <= 'z'; ++c) {
        own(c);
        t[c - 0x20].first = Unit{t[c].first.primary, Plain, 1};
    }
    own(0xB5); // micro sign, a Greek letter: after the Latin ones
    for (const Variant& v : kVariants) {
        const auto base = static_cast<unsigned char>(v.base);
        t[v.byte].first = Unit{t[base].first.primary, v.mark, std::uint8_t(v.upper ? 1 : 0)};
    }
    for (const Expansion& e : kExpansions) {
        const auto upper = std::uint8_t(e.upper ? 1 : 0);
        t[e.byte].first =
            Unit{t[static_cast<unsigned char>(e.first)].first.primary, Ligature, upper};
        t[e.byte].second =
            Unit{t[static_cast<unsigned char>(e.second)].first.primary, Ligature, upper};
    }
    return t;
}

constexpr Table kTable = buildTable();

constexpr bool everyByteHasAWeight() {
    for (const Weights& w : kTable)
        if (w.first.primary == 0) return false;
    return true;
}
static_assert(everyByteHasAWeight());

// Every letter of the upper half (all from 0xC0 but the multiplication and
// division signs) sorts among the letters, none among the symbols.
constexpr bool upperLettersSortAsLetters() {
    for (unsigned c = 0xC0; c < 256; ++c)
        if (c != 0xD7 && c != 0xF7 && kTable[c].first.primary < kTable['a'].first.primary)
            return false;
    return true;
}
static_assert(upperLettersSortAsLetters());

// Walks the units of a string's key, expansions included.
class Units {
  public:
    explicit Units(std::string_view s) : s_(s) {}
    bool next(Unit* u) {
        if (pending_) {
            *u = kTable[static_cast<unsigned char>(s_[i_ - 1])].second;
            pending_ = false;
            return true;
        }
        if (i_ >= s_.size()) return false;
        const Weights& w = kTable[static_cast<unsigned char>(s_[i_++])];
        *u = w.first;
        pending_ = w.second.primary != 0;
        return true;
    }

  private:
    std::string_view s_;
    std::size_t i_ = 0;
    bool pending_ = false;
};

template <int level> int weightAt(const Unit& u) {
    if constexpr (level == 1) return u.primary;
    if constexpr (level == 2) return u.secondary;
    return u.tertiary;
}

template <int level> int compareLevel(std::string_view a, std::string_view b) {
    Units ua(a), ub(b);
    for (;;) {
        Unit x, y;
        const bool hasX = ua.next(&x);
        const bool hasY = ub.next(&y);
        if (!hasX || !hasY) return int(hasX) - int(hasY); // the shorter key first
        const int d = weightAt<level>(x) - weightAt<level>(y);
        if (d != 0) return d;
    }
}

int compareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int d = int(static_cast<unsigned char>(a[i])) - int(static_cast<unsigned char>(b[i]));
        if (d != 0) return d;
    }
    return int(a.size() > b.size()) - int(a.size() < b.size());
}

} // namespace

int ansiCollate(std::string_view a, std::string_view b) {
    // A common start gives the same units at every level (each byte's units
    // are whole), so the comparison begins where the bytes first differ.
    std::size_t same = 0;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    while (same < n && a[same] == b[same])
        ++same;
    if (same == a.size() && same == b.size()) return 0;
    a.remove_prefix(same);
    b.remove_prefix(same);
    if (const int d = compareLevel<1>(a, b)) return d;
    if (const int d = compareLevel<2>(a, b)) return d;
    if (const int d = compareLevel<3>(a, b)) return d;
    return compareBytes(a, b);
}

} // namespace text
