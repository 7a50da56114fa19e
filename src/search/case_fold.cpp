// The case fold and the lower fold. Both are written without branches so that
// the compiler can fold a whole block with vector instructions.
#include "search/case_fold.h"

namespace {

inline unsigned char foldOne(unsigned char c) {
    const unsigned char ascii = static_cast<unsigned char>(c - 0x61) < 26;
    const unsigned char accented = static_cast<unsigned char>(c - 0xE0) < 31;
    return static_cast<unsigned char>(c - ((ascii | accented) << 5));
}

inline unsigned char lowerOne(unsigned char c) {
    const unsigned char ascii = static_cast<unsigned char>(c - 0x41) < 26;
    const unsigned char accented = static_cast<unsigned char>(c - 0xC0) < 31;
    return static_cast<unsigned char>(c + ((ascii | accented) << 5));
}

} // namespace

unsigned char caseFoldByte(unsigned char c) {
    return foldOne(c);
}

std::string caseFold(std::string_view text) {
    std::string out(text);
    caseFoldBlock(reinterpret_cast<unsigned char*>(out.data()), out.size());
    return out;
}

void caseFoldBlock(unsigned char* data, std::size_t length) {
    // Chunks of a fixed size let the compiler use vector instructions at the
    // usual optimisation level; the tail goes byte by byte.
    constexpr std::size_t chunk = 32;
    std::size_t i = 0;
    for (; i + chunk <= length; i += chunk) {
        unsigned char* p = data + i;
        for (std::size_t j = 0; j < chunk; ++j)
            p[j] = foldOne(p[j]);
    }
    for (; i < length; ++i)
        data[i] = foldOne(data[i]);
}

int bytesFoldingTo(unsigned char folded, unsigned char out[2]) {
    // The fold moves a byte down by 0x20 or leaves it: only these two can fold to it.
    int n = 0;
    if (foldOne(folded) == folded) out[n++] = folded;
    const unsigned higher = unsigned(folded) + 0x20;
    if (higher <= 0xFF && foldOne(static_cast<unsigned char>(higher)) == folded)
        out[n++] = static_cast<unsigned char>(higher);
    return n;
}

unsigned char lowerFoldByte(unsigned char c) {
    return lowerOne(c);
}

std::string lowerFold(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(lowerOne(static_cast<unsigned char>(c)));
    return out;
}
