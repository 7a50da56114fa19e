// Conversions between ANSI 1252, OEM 850, Unicode and UTF-8, and the case tables.
#include "platform/text/codepage.h"

#include "platform/text/tables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace text {
namespace {

// Unicode -> byte, sorted by code point, for one code page.
struct ReverseTable {
    // Pairs order by code point first and byte second, which is what find's binary search relies
    // on.
    std::array<std::pair<char16_t, std::uint8_t>, 256> entries{};

    explicit ReverseTable(const std::array<char16_t, 256>& forward) {
        for (int b = 0; b < 256; ++b)
            entries[b] = {forward[b], std::uint8_t(b)};
        std::sort(entries.begin(), entries.end());
    }

    // The search key carries byte 0, so it lands on the first entry of a code point; if several
    // bytes share one, the lowest is returned. Gives -1 when the page lacks the character.
    int find(char32_t u) const {
        // Has to come before the narrowing to char16_t, or 0x10041 would be found as 0x41.
        if (u > 0xFFFF) return -1;
        auto it = std::lower_bound(entries.begin(), entries.end(),
                                   std::pair{char16_t(u), std::uint8_t(0)});
        if (it == entries.end() || it->first != char16_t(u)) return -1;
        return it->second;
    }
};

// The table is sorted once, on first use, and kept for the rest of the run.
const ReverseTable& ansiReverse() {
    static const ReverseTable t(tables::ansiUnicode);
    return t;
}

const ReverseTable& oemReverse() {
    static const ReverseTable t(tables::oemUnicode);
    return t;
}

// The lead byte tells the length and each following byte carries six bits. U+20AC takes the
// three-byte branch and becomes E2 82 AC. The value is not checked here, so callers must pass a
// valid code point.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when invalid.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t* out) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        *out = c;
        return 1;
    }
    std::size_t len = 0;
    // The smallest value that needs this length; it is compared at the end to refuse overlong
    // forms. C0 80, for instance, decodes to 0, which is below 0x80.
    char32_t u = 0;
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2, u = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, u = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, u = c & 0x07, min = 0x10000;
    } else {
        // A continuation byte or an impossible lead byte cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and the check keeps the loop below
    // inside the view.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // For E2 82 AC the value goes from 2 to 0x82 and then to 0x20AC.
        u = (u << 6) | (cc & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not characters in UTF-8, even when the bytes are
    // well formed. *out is left untouched on this and the other failures.
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    *out = u;
    return len;
}

} // namespace

char32_t ansiToUnicode(unsigned char c) {
    return tables::ansiUnicode[c];
}
char32_t oemToUnicode(unsigned char c) {
    return tables::oemUnicode[c];
}
int unicodeToAnsi(char32_t u) {
    return ansiReverse().find(u);
}
int unicodeToOem(char32_t u) {
    return oemReverse().find(u);
}

// Goes through Unicode, as the two pages place the same character at different bytes. A character
// the OEM page lacks becomes '_', so the way back does not always restore the original.
unsigned char ansiToOem(unsigned char c) {
    int o = unicodeToOem(ansiToUnicode(c));
    return o < 0 ? '_' : static_cast<unsigned char>(o);
}

unsigned char oemToAnsi(unsigned char c) {
    int a = unicodeToAnsi(oemToUnicode(c));
    return a < 0 ? '_' : static_cast<unsigned char>(a);
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    // Only a first estimate for mostly ASCII text; the string grows when more bytes are needed.
    out.reserve(ansi.size() + ansi.size() / 4);
    for (unsigned char c : ansi)
        appendUtf8(out, ansiToUnicode(c));
    return out;
}

// Replacement '\0' means that bad bytes and characters outside the ANSI page are left out.
std::string utf8ToAnsi(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t u = 0;
        std::size_t len = decodeUtf8(utf8, i, &u);
        if (len == 0) {
            if (replacement) out += replacement;
            // Skips one byte, not the length the lead byte announced, so a valid character right
            // after a broken lead is still read.
            ++i;
            continue;
        }
        i += len;
        int a = unicodeToAnsi(u);
        if (a >= 0) {
            out += static_cast<char>(a);
        } else if (replacement) {
            out += replacement;
        }
    }
    return out;
}

// Never fails: bytes that are not valid UTF-8 are read as ANSI one at a time. A lone 0xE9 before
// "t" lacks its two continuation bytes, so it becomes the ANSI character 0xE9 and "t" follows as
// itself.
std::u32string utf8ToUnicodeLenient(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t u = 0;
        std::size_t len = decodeUtf8(bytes, i, &u);
        if (len == 0) {
            out += ansiToUnicode(static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            out += u;
            i += len;
        }
    }
    return out;
}

std::string unicodeToUtf8(std::u32string_view u) {
    std::string out;
    out.reserve(u.size());
    for (char32_t c : u)
        appendUtf8(out, c);
    return out;
}

unsigned char ansiUpper(unsigned char c) {
    return tables::ansiUpperTable[c];
}
unsigned char ansiLower(unsigned char c) {
    return tables::ansiLowerTable[c];
}
unsigned char oemUpper(unsigned char c) {
    return tables::oemUpperTable[c];
}

// Works byte for byte, so the length stays the same.
std::string oemUpperString(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(oemUpper(static_cast<unsigned char>(c)));
    return out;
}

// Orders by the upper-case byte values, not by a language's alphabet. When one text is the start
// of the other the shorter comes first: "Ab" against "abC" gives -1.
int ansiCompareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The unsigned casts keep bytes from 0x80 up from becoming negative table indices.
        int ca = ansiUpper(static_cast<unsigned char>(a[i]));
        int cb = ansiUpper(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

} // namespace text

// Converts exactly length bytes and does not stop at a NUL. Each byte is read before its place is
// written, so src and dst may be the same buffer.
void AnsiToOemBuff(const char* src, char* dst, unsigned int length) {
    for (unsigned int i = 0; i < length; ++i)
        dst[i] = static_cast<char>(text::ansiToOem(static_cast<unsigned char>(src[i])));
}

void OemToAnsiBuff(const char* src, char* dst, unsigned int length) {
    for (unsigned int i = 0; i < length; ++i)
        dst[i] = static_cast<char>(text::oemToAnsi(static_cast<unsigned char>(src[i])));
}

// Changes the text in place up to its NUL, so s must be writable and not null; it is returned for
// chaining.
char* AnsiUpper(char* s) {
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(text::ansiUpper(static_cast<unsigned char>(*p)));
    return s;
}

char* AnsiLower(char* s) {
    for (char* p = s; *p; ++p)
        *p = static_cast<char>(text::ansiLower(static_cast<unsigned char>(*p)));
    return s;
}

// Both texts must be non-null, as their lengths are taken when the views are made.
int lstrcmpi(const char* a, const char* b) {
    return text::ansiCompareNoCase(a, b);
}

int lstrcmp(const char* a, const char* b) {
    int r = std::strcmp(a, b);
    // strcmp promises only the sign, so the result is brought to -1, 0 or 1, the same values
    // lstrcmpi gives.
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrlen(const char* s) {
    // Null counts as an empty text here, unlike in the comparisons above.
    return s ? static_cast<int>(std::strlen(s)) : 0;
}
