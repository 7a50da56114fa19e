// The code pages. For any bytes:
// - 1252 text -> UTF-8 is valid UTF-8 and comes back unchanged;
// - 850 text -> Unicode -> UTF-8 -> Unicode -> 850 comes back unchanged;
// - 1252 <-> 850 goes back and forth wherever the character exists in both;
// - decoding any bytes leniently and encoding again gives valid UTF-8, and
//   valid UTF-8 decodes to itself;
// - the case tables are stable (upper of upper is upper) and comparing without
//   case is antisymmetric and blind to the case of either side.
#include "fuzz_check.h"

#include "platform/text/codepage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        char32_t u = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, u = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, u = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, u = c & 0x07;
        else
            return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            u = (u << 6) | (cc & 0x3F);
        }
        if ((len == 3 && u < 0x800) || (len == 4 && u < 0x10000)) return false;
        if ((u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return false;
        i += len;
    }
    return true;
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = text::ansiToUtf8(bytes);
    FUZZ_CHECK(isValidUtf8(utf8));
    FUZZ_CHECK(text::utf8ToAnsi(utf8) == bytes);
    FUZZ_CHECK(text::utf8ToAnsi(utf8, '\0') == bytes);

    std::u32string oem;
    for (unsigned char c : bytes)
        oem += text::oemToUnicode(c);
    const std::string oemUtf8 = text::unicodeToUtf8(oem);
    FUZZ_CHECK(isValidUtf8(oemUtf8));
    std::string oemBack;
    for (char32_t u : text::utf8ToUnicodeLenient(oemUtf8)) {
        const int c = text::unicodeToOem(u);
        FUZZ_CHECK(c >= 0);
        oemBack += static_cast<char>(c);
    }
    FUZZ_CHECK(oemBack == bytes);

    std::string toOem(size, '\0');
    std::string toAnsi(size, '\0');
    AnsiToOemBuff(bytes.data(), toOem.data(), unsigned(size));
    OemToAnsiBuff(bytes.data(), toAnsi.data(), unsigned(size));
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (text::unicodeToOem(text::ansiToUnicode(c)) >= 0)
            FUZZ_CHECK(text::oemToAnsi(static_cast<unsigned char>(toOem[i])) == c);
        else
            FUZZ_CHECK(toOem[i] == '_');
        if (text::unicodeToAnsi(text::oemToUnicode(c)) >= 0)
            FUZZ_CHECK(text::ansiToOem(static_cast<unsigned char>(toAnsi[i])) == c);
        else
            FUZZ_CHECK(toAnsi[i] == '_');
    }

    const std::string lenient = text::unicodeToUtf8(text::utf8ToUnicodeLenient(bytes));
    FUZZ_CHECK(isValidUtf8(lenient));
    if (isValidUtf8(bytes)) FUZZ_CHECK(lenient == bytes);
    FUZZ_CHECK(isValidUtf8(text::ansiToUtf8(text::utf8ToAnsi(bytes))));

    for (unsigned char c : bytes) {
        FUZZ_CHECK(text::ansiUpper(text::ansiUpper(c)) == text::ansiUpper(c));
        FUZZ_CHECK(text::ansiLower(text::ansiLower(c)) == text::ansiLower(c));
        FUZZ_CHECK(text::oemUpper(text::oemUpper(c)) == text::oemUpper(c));
    }
    const std::string a = bytes.substr(0, size / 2);
    const std::string b = bytes.substr(size / 2);
    std::string aUpper = a;
    std::string bLower = b;
    for (char& c : aUpper)
        c = static_cast<char>(text::ansiUpper(static_cast<unsigned char>(c)));
    for (char& c : bLower)
        c = static_cast<char>(text::ansiLower(static_cast<unsigned char>(c)));
    const int ab = text::ansiCompareNoCase(a, b);
    FUZZ_CHECK(sign(ab) == -sign(text::ansiCompareNoCase(b, a)));
    FUZZ_CHECK(text::ansiCompareNoCase(aUpper, bLower) == ab);
    FUZZ_CHECK(text::ansiCompareNoCase(a, aUpper) == 0);
    return 0;
}
