// The DOS names of one directory. The input is a list of host names
// (separated by '/' or NUL, as no host name holds either); for any list:
// - every short name is a valid 8.3 name in OEM upper case;
// - no two short names and no two long names are the same without case, and
//   no short name is another entry's long name;
// - a host name that is a plain 8.3 name, and the only one of its directory
//   with that name without case, keeps it in upper case;
// - the same directory gives the same names again;
// - long names are not empty and hold none of '\' '/' ':' '*' '?' NUL.
#include "fuzz_check.h"

#include "platform/dos/directory_names.h"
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
    const std::vector<dos::EntryNames> assigned = dos::DirectoryNames().assign(names);
    FUZZ_CHECK(assigned.size() == names.size());
    const std::vector<dos::EntryNames> again = dos::DirectoryNames().assign(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        FUZZ_CHECK(again[i].shortName == assigned[i].shortName &&
                   again[i].longOem == assigned[i].longOem);

    std::vector<std::string> hostUpper;
    std::set<std::string> longSeen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const dos::EntryNames& n = assigned[i];
        const std::string longAnsi = dos::ansiOf(n.longOem);
        FUZZ_CHECK(!n.longOem.empty() && n.longOem.size() == longAnsi.size());
        for (const std::string* t : {&n.longOem, &longAnsi})
            FUZZ_CHECK(t->find_first_of(std::string_view("\\/:*?\0", 6)) == std::string::npos);
        FUZZ_CHECK(longSeen.insert(text::oemUpperString(n.longOem)).second);
        hostUpper.push_back(asciiUpper(names[i]));
    }

    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& s = assigned[i].shortName;
        FUZZ_CHECK(isEightThree(s));
        FUZZ_CHECK(text::oemUpperString(s) == s);
        FUZZ_CHECK(seen.insert(s).second);
        // An alias never takes another entry's long name.
        const auto owner = std::find_if(assigned.begin(), assigned.end(), [&](const auto& e) {
            return text::oemUpperString(e.longOem) == s;
        });
        FUZZ_CHECK(owner == assigned.end() || std::size_t(owner - assigned.begin()) == i);
        if (isPrintableAscii(names[i]) && isEightThree(hostUpper[i]) &&
            std::count(hostUpper.begin(), hostUpper.end(), hostUpper[i]) == 1)
            FUZZ_CHECK(s == hostUpper[i]);
    }
    return 0;
}
