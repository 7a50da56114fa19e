// Long and short names of host entries.
#include "platform/dos/names.h"

#include "platform/text/codepage.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace dos {
namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtLength = 3;
constexpr std::size_t kAliasBasis = 6;

// Characters that a short name may not hold (besides control codes and blanks).
bool isForbiddenInShortName(unsigned char c) {
    static constexpr std::string_view forbidden = "\"*+,./:;<=>?[\\]|";
    return c < 0x20 || c == 0x7F || c == ' ' || forbidden.find(char(c)) != std::string_view::npos;
}

// A long name converted to OEM, noting whether any character was lost.
struct OemName {
    std::string text;
    bool lossless = true;
};

OemName toOem(std::string_view hostName) {
    OemName out;
    for (char32_t u : text::utf8ToUnicodeLenient(hostName)) {
        int c = text::unicodeToOem(u);
        if (c < 0 || c == '\\' || c == 0) {
            out.text += '_';
            out.lossless = false;
        } else {
            out.text += char(c);
        }
    }
    return out;
}

// Keeps the short-name characters of a piece: blanks and dots dropped,
// forbidden characters replaced by '_', upper case.
std::string aliasPart(std::string_view piece, std::size_t maxLength) {
    std::string out;
    for (char ch : piece) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '.') continue;
        if (out.size() == maxLength) break;
        out += isForbiddenInShortName(c) ? '_' : char(text::oemUpper(c));
    }
    return out;
}

struct AliasParts {
    std::string basis; // up to six characters
    std::string ext;   // up to three characters
};

AliasParts aliasParts(const std::string& oemName) {
    std::string_view name = oemName;
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.remove_prefix(1);
    AliasParts parts;
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        parts.ext = aliasPart(name.substr(dot + 1), kExtLength);
        name = name.substr(0, dot);
    }
    parts.basis = aliasPart(name, kAliasBasis);
    if (parts.basis.empty()) parts.basis = "_";
    return parts;
}

std::string aliasWithNumber(const AliasParts& parts, unsigned number) {
    std::string tail = "~" + std::to_string(number);
    std::string basis = parts.basis.substr(0, kBaseLength - std::min(tail.size(), kBaseLength - 1));
    std::string alias = basis + tail;
    if (!parts.ext.empty()) alias += "." + parts.ext;
    return alias;
}

} // namespace

std::string longNameOem(std::string_view hostName) {
    return toOem(hostName).text;
}

std::string longNameAnsi(std::string_view hostName) {
    std::string out;
    for (char32_t u : text::utf8ToUnicodeLenient(hostName)) {
        int c = text::unicodeToAnsi(u);
        out += (c <= 0 || c == '\\') ? '_' : char(c);
    }
    return out;
}

bool isValidShortName(std::string_view name) {
    auto dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > kBaseLength || ext.size() > kExtLength) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (std::string_view part : {base, ext})
        for (char c : part)
            if (isForbiddenInShortName(static_cast<unsigned char>(c))) return false;
    return true;
}

FcbName fcbName(std::string_view shortName) {
    FcbName out;
    out.fill(' ');
    if (shortName == "." || shortName == "..") {
        for (std::size_t i = 0; i < shortName.size(); ++i)
            out[i] = '.';
        return out;
    }
    auto dot = shortName.find('.');
    std::string_view base = shortName.substr(0, dot);
    for (std::size_t i = 0; i < base.size() && i < kBaseLength; ++i)
        out[i] = base[i];
    if (dot != std::string_view::npos) {
        std::string_view ext = shortName.substr(dot + 1);
        for (std::size_t i = 0; i < ext.size() && i < kExtLength; ++i)
            out[kBaseLength + i] = ext[i];
    }
    return out;
}

std::vector<std::string> assignShortNames(const std::vector<std::string>& hostNames) {
    std::vector<std::string> shorts(hostNames.size());
    std::vector<std::size_t> needAlias;
    std::unordered_set<std::string> taken;
    taken.reserve(hostNames.size() * 2);

    // Names that are 8.3 names already keep their upper-case form; the first
    // in byte order wins when several give the same form.
    for (std::size_t i = 0; i < hostNames.size(); ++i) {
        OemName oem = toOem(hostNames[i]);
        std::string upper = text::oemUpperString(oem.text);
        if (oem.lossless && isValidShortName(upper) && taken.insert(upper).second)
            shorts[i] = std::move(upper);
        else
            needAlias.push_back(i);
    }

    // Aliases in byte order: each takes the next free number of its basis.
    std::unordered_map<std::string, unsigned> nextNumber;
    for (std::size_t i : needAlias) {
        AliasParts parts = aliasParts(longNameOem(hostNames[i]));
        unsigned& number = nextNumber[parts.basis + "." + parts.ext];
        if (number == 0) number = 1;
        std::string alias = aliasWithNumber(parts, number);
        while (!taken.insert(alias).second)
            alias = aliasWithNumber(parts, ++number);
        ++number;
        shorts[i] = std::move(alias);
    }
    return shorts;
}

} // namespace dos
