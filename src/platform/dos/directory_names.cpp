// Naming a directory's entries one to one.
#include "platform/dos/directory_names.h"

#include "platform/dos/names.h"
#include "platform/text/codepage.h"

#include <algorithm>

namespace dos {
namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

void addOnce(std::vector<std::string>& keys, std::string key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
}

} // namespace

void DirectoryNames::addOemText(Keys& keys, std::string_view oem) {
    addOnce(keys.oem, text::oemUpperString(oem));
}

// An ANSI text is looked up as OEM first (as it stands and converted back
// to OEM), so both of those keys belong to its entry; its ANSI upper case
// finds it in another case. ASCII needs no keys of its own: its OEM key
// serves every case.
void DirectoryNames::addAnsiText(Keys& keys, std::string_view ansi) {
    if (isAscii(ansi)) {
        addOemText(keys, ansi);
        return;
    }
    addOemText(keys, ansi);
    addOemText(keys, oemOf(ansi));
    addOnce(keys.ansi, ansiUpperString(ansi));
}

// A name's keys: the OEM text itself and its ANSI form as a list shows it.
DirectoryNames::Keys DirectoryNames::keysOf(std::string_view oemName) {
    Keys keys;
    addOemText(keys, oemName);
    if (!isAscii(oemName)) addAnsiText(keys, ansiOf(oemName));
    return keys;
}

bool DirectoryNames::free(const Keys& keys, std::uint32_t owner) const {
    for (const auto& [index, list] : {std::pair{&oem_, &keys.oem}, std::pair{&ansi_, &keys.ansi}})
        for (const auto& key : *list)
            if (auto it = index->find(key); it != index->end() && it->second != owner) return false;
    return true;
}

void DirectoryNames::claim(const Keys& keys, std::uint32_t owner) {
    for (const auto& key : keys.oem)
        oem_.try_emplace(key, owner);
    for (const auto& key : keys.ansi)
        ansi_.try_emplace(key, owner);
}

template <class Numbered>
std::string DirectoryNames::claimNumbered(std::uint32_t owner, unsigned& number, Numbered name) {
    for (;; ++number) {
        std::string candidate = name(number);
        Keys keys = keysOf(candidate);
        if (!free(keys, owner)) continue;
        claim(keys, owner);
        ++number;
        return candidate;
    }
}

std::vector<EntryNames> DirectoryNames::assign(const std::vector<std::string>& hostNames) {
    oem_.clear();
    ansi_.clear();
    oem_.reserve(hostNames.size() * 2);
    const auto count = static_cast<std::uint32_t>(hostNames.size());
    std::vector<LongName> natural;
    natural.reserve(count);
    for (const auto& host : hostNames)
        natural.push_back(naturalLongName(host));
    std::vector<EntryNames> out(count);

    // Long names as they come: exact ones first, then those with a
    // character replaced, each in byte order.
    for (bool exactPass : {true, false}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (natural[i].exact != exactPass) continue;
            Keys keys = keysOf(natural[i].oem);
            if (!free(keys, i)) continue;
            claim(keys, i);
            out[i].longOem = natural[i].oem;
        }
    }
    // The rest get a numbered long name, the first number free from 2 on.
    std::unordered_map<std::string, unsigned> nextLong;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!out[i].longOem.empty()) continue;
        unsigned& number = nextLong[text::oemUpperString(natural[i].oem)];
        number = std::max(number, 2u);
        out[i].longOem = claimNumbered(
            i, number, [&](unsigned n) { return numberedLongName(natural[i].oem, n); });
    }

    // Short names: an exact 8.3 name keeps its upper-case form while that is
    // free; the others get an alias, numbered in byte order per basis.
    std::vector<std::uint32_t> needAlias;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string upper = text::oemUpperString(natural[i].oem);
        Keys keys;
        // An ASCII name that kept its own long name holds the keys of its
        // upper case already.
        const bool held = out[i].longOem == natural[i].oem && isAscii(natural[i].oem);
        if (natural[i].oemExact && isValidShortName(upper) &&
            (held || free(keys = keysOf(upper), i))) {
            if (!held) claim(keys, i);
            out[i].shortName = std::move(upper);
        } else {
            needAlias.push_back(i);
        }
    }
    std::unordered_map<std::string, unsigned> nextAlias;
    for (std::uint32_t i : needAlias) {
        AliasParts parts = aliasParts(natural[i].oem);
        unsigned& number = nextAlias[parts.basis + "." + parts.ext];
        number = std::max(number, 1u);
        out[i].shortName =
            claimNumbered(i, number, [&](unsigned n) { return aliasWithNumber(parts, n); });
    }
    for (auto& names : out)
        names.longAnsi = ansiOf(names.longOem);
    return out;
}

std::uint32_t DirectoryNames::find(std::string_view component) const {
    if (auto it = oem_.find(text::oemUpperString(component)); it != oem_.end()) return it->second;
    if (isAscii(component)) return kNone;
    if (auto it = ansi_.find(ansiUpperString(component)); it != ansi_.end()) return it->second;
    return kNone;
}

} // namespace dos
