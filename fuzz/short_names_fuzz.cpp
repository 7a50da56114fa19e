// The 8.3 names of one directory. The input is a list of host names
// (separated by '/' or NUL, as no host name holds either); for any list:
// - every short name is a valid 8.3 name in OEM upper case;
// - no two are the same;
// - a host name that is a plain 8.3 name, and the only one of its directory
//   with that name without case, keeps it in upper case;
// - the same directory gives the same names again;
// - long names keep one character for each character of the host name, and
//   hold no '\' and no NUL.
#include "fuzz_check.h"

#include "platform/dos/names.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t maxNames = 300;

bool allowedInShortName(unsigned char c) {
    static constexpr std::string_view forbidden = " \"*+,./:;<=>?[\\]|";
    return c >= 0x20 && c != 0x7F && forbidden.find(char(c)) == std::string_view::npos;
}

// 1 to 8 characters, then perhaps a dot and 1 to 3 characters.
bool isEightThree(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (std::string_view part : {base, ext})
        for (char c : part)
            if (!allowedInShortName(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isPrintableAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::string asciiUpper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> hostNames(const std::uint8_t* data, std::size_t size) {
    std::set<std::string> names; // byte order, as a directory is read
    std::string name;
    for (std::size_t i = 0; i <= size && names.size() < maxNames; ++i) {
        if (i < size && data[i] != '/' && data[i] != '\0') {
            name += static_cast<char>(data[i]);
            continue;
        }
        if (!name.empty() && name != "." && name != "..") names.insert(name);
        name.clear();
    }
    return {names.begin(), names.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> names = hostNames(data, size);
    const std::vector<std::string> shorts = dos::assignShortNames(names);
    FUZZ_CHECK(shorts.size() == names.size());
    FUZZ_CHECK(dos::assignShortNames(names) == shorts);

    std::vector<std::string> longUpper;
    for (const std::string& name : names) {
        const std::string oem = dos::longNameOem(name);
        const std::string ansi = dos::longNameAnsi(name);
        const std::size_t characters = text::utf8ToUnicodeLenient(name).size();
        FUZZ_CHECK(oem.size() == characters && ansi.size() == characters);
        FUZZ_CHECK(oem.find_first_of(std::string_view("\\\0", 2)) == std::string::npos);
        FUZZ_CHECK(ansi.find_first_of(std::string_view("\\\0", 2)) == std::string::npos);
        longUpper.push_back(text::oemUpperString(oem));
    }

    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& s = shorts[i];
        FUZZ_CHECK(isEightThree(s));
        FUZZ_CHECK(text::oemUpperString(s) == s);
        FUZZ_CHECK(seen.insert(s).second);
        if (isPrintableAscii(names[i]) && isEightThree(asciiUpper(names[i])) &&
            std::count(longUpper.begin(), longUpper.end(), longUpper[i]) == 1)
            FUZZ_CHECK(s == asciiUpper(names[i]));
    }
    return 0;
}
