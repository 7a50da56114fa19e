// The profile reader through GetPrivateProfileString, at every buffer size
// from 1 to 250 bytes, each buffer allocated to exactly its size:
// - the count returned is below the size and a NUL follows it;
// - the bytes are the start of what a large buffer gets: a value cut to
//   size - 1, a name list whole when it fits and cut to size - 2 when not;
// - section and key names match without case, and LF lines read as CR LF ones.
//
// Input: what to ask (0 a value, 1 the keys of a section, 2 the sections;
// 0x10 no default), then section, key and default each up to a NUL, then the
// file's text.
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch.h"

#include "platform/kernel/kernel.h"
#include "platform/text/codepage.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* profileName = "FUZZ.INI";
constexpr int largestSize = 250;

struct Query {
    int kind = 0; // 0 value, 1 key names, 2 section names
    std::string section;
    std::string key;
    std::string defaultValue;
    bool noDefault = false;
};

// The count and the bytes up to it (and the list's final NUL).
std::string ask(const Query& q, int size, int* count) {
    std::vector<char> buffer(std::size_t(size), '\x7E');
    const int n = GetPrivateProfileString(
        q.kind == 2 ? nullptr : q.section.c_str(), q.kind == 0 ? q.key.c_str() : nullptr,
        q.noDefault ? nullptr : q.defaultValue.c_str(), buffer.data(), size, profileName);
    FUZZ_CHECK(n >= 0 && n < size);
    FUZZ_CHECK(buffer[std::size_t(n)] == '\0');
    *count = n;
    return std::string(buffer.data(), std::size_t(n));
}

std::string upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void setUpWindowsDirectory() {
    static const bool done = [] {
        scratch::setEnv("QOR_WINDIR", scratch::directory());
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpWindowsDirectory();
    FuzzInput in(data, size);
    const std::uint8_t what = in.byte();
    Query q;
    q.kind = (what & 0x0F) % 3;
    q.noDefault = what & 0x10;
    q.section = in.upTo('\0');
    q.key = in.upTo('\0');
    q.defaultValue = in.upTo('\0');
    const std::string text = in.rest();
    scratch::writeFile(scratch::path(profileName), text);

    // Everything the reader can give is shorter than the file or the default,
    // so this buffer holds it whole.
    const int whole = int(size) + 8;
    int fullCount = 0;
    const std::string full = ask(q, whole, &fullCount);

    for (int bytes = 1; bytes <= largestSize; ++bytes) {
        int n = 0;
        const std::string got = ask(q, bytes, &n);
        FUZZ_CHECK(full.compare(0, got.size(), got) == 0);
        if (q.kind == 0)
            FUZZ_CHECK(n == std::min(fullCount, bytes - 1));
        else
            FUZZ_CHECK(n == (fullCount <= bytes - 1 ? fullCount : std::max(bytes - 2, 0)));
    }

    Query upperQuery = q;
    upperQuery.section = upper(q.section);
    upperQuery.key = upper(q.key);
    int n = 0;
    FUZZ_CHECK(ask(upperQuery, whole, &n) == full);

    if (text.find('\r') == std::string::npos) {
        scratch::writeFile(scratch::path(profileName), crlf(text));
        FUZZ_CHECK(ask(q, whole * 2, &n) == full);
    }
    return 0;
}
