// Naming a directory's entries one to one.
#include "platform/dos/directory_names.h"

#include "platform/dos/names.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace dos {
namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

void addOnce(std::vector<std::string>& keys, std::string key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
}

// Whether `key` is the OEM upper case of `name`.
bool sameInOemUpperCase(std::string_view name, std::string_view key) {
    if (name.size() != key.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (char(text::oemUpper(static_cast<unsigned char>(name[i]))) != key[i]) return false;
    return true;
}

std::uint32_t hashOf(std::string_view key) {
    const std::size_t h = std::hash<std::string_view>{}(key);
    return static_cast<std::uint32_t>(h ^ (std::uint64_t(h) >> 32));
}

// The names given so far, as the index reads them while it is built: none
// of an entry before it is given.
class GivenNames final : public NamesOfEntries {
  public:
    static constexpr std::uint8_t kLong = 1;
    static constexpr std::uint8_t kShort = 2;

    explicit GivenNames(NamedEntries& entries)
        : entries_(entries), given_(entries.count(), std::uint8_t(0)) {}
    std::string_view longOem(std::uint32_t entry) const override {
        return given_[entry] & kLong ? entries_.longOem(entry) : std::string_view();
    }
    std::string shortName(std::uint32_t entry) const override {
        return given_[entry] & kShort ? entries_.shortName(entry) : std::string();
    }
    bool hasLong(std::uint32_t entry) const { return given_[entry] & kLong; }
    void giveLong(std::uint32_t entry, std::string name) {
        entries_.giveLongOem(entry, std::move(name));
        given_[entry] |= kLong;
    }
    void giveShort(std::uint32_t entry, const std::string& name) {
        entries_.giveShortName(entry, name);
        given_[entry] |= kShort;
    }

  private:
    NamedEntries& entries_;
    std::vector<std::uint8_t> given_;
};

// Names kept in a vector of their own.
class NamesInVector final : public NamedEntries {
  public:
    explicit NamesInVector(const std::vector<std::string>& hosts)
        : hosts_(hosts), names_(hosts.size()) {}
    std::uint32_t count() const override { return std::uint32_t(hosts_.size()); }
    std::string_view host(std::uint32_t entry) const override { return hosts_[entry]; }
    std::string_view longOem(std::uint32_t entry) const override { return names_[entry].longOem; }
    std::string shortName(std::uint32_t entry) const override { return names_[entry].shortName; }
    void giveLongOem(std::uint32_t entry, std::string name) override {
        names_[entry].longOem = std::move(name);
    }
    void giveShortName(std::uint32_t entry, const std::string& name) override {
        names_[entry].shortName = name;
    }
    std::vector<EntryNames> take() { return std::move(names_); }

  private:
    const std::vector<std::string>& hosts_;
    std::vector<EntryNames> names_;
};

// The natural long names of all entries: only those that differ from the
// host name are kept as text.
class NaturalNames {
  public:
    explicit NaturalNames(const NamedEntries& entries) : entries_(entries) {
        const std::uint32_t count = entries.count();
        flags_.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            LongName name = naturalLongName(entries.host(i));
            flags_[i] = std::uint8_t((name.exact ? kExact : 0) | (name.oemExact ? kOemExact : 0));
            if (name.oem != entries.host(i)) other_.emplace(i, std::move(name.oem));
        }
    }
    std::string_view oem(std::uint32_t i) const {
        if (auto it = other_.find(i); it != other_.end()) return it->second;
        return entries_.host(i);
    }
    bool exact(std::uint32_t i) const { return flags_[i] & kExact; }
    bool oemExact(std::uint32_t i) const { return flags_[i] & kOemExact; }

  private:
    static constexpr std::uint8_t kExact = 1;
    static constexpr std::uint8_t kOemExact = 2;
    const NamedEntries& entries_;
    std::vector<std::uint8_t> flags_;
    std::unordered_map<std::uint32_t, std::string> other_;
};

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

void DirectoryNames::KeyIndex::clear(std::size_t expected) {
    std::size_t capacity = 16;
    while (capacity < expected * 2)
        capacity *= 2;
    slots_.assign(capacity, {0, 0});
    used_ = 0;
}

void DirectoryNames::KeyIndex::grow() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> old(slots_.size() * 2, {0, 0});
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const auto& slot : old) {
        if (slot.second == 0) continue;
        std::size_t at = slot.first & mask;
        while (slots_[at].second != 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void DirectoryNames::KeyIndex::add(std::string_view key, std::uint32_t owner) {
    if (slots_.empty()) clear(0);
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].second != 0)
        at = (at + 1) & mask;
    slots_[at] = {hash, owner + 1};
    ++used_;
}

std::uint32_t DirectoryNames::KeyIndex::owner(std::string_view key, bool ansi,
                                              const NamesOfEntries& names,
                                              std::uint32_t except) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].second != 0; at = (at + 1) & mask) {
        const auto [slotHash, slotOwner] = slots_[at];
        if (slotHash == hash && slotOwner - 1 != except && holds(names, slotOwner - 1, key, ansi))
            return slotOwner - 1;
    }
    return kNone;
}

namespace {

// Whether the name (of an entry) has `key` among its keys, as keysOf makes them.
template <class KeysOf>
bool nameHolds(std::string_view name, std::string_view key, bool ansi, KeysOf keysOf) {
    if (name.empty()) return false;
    // An ASCII name's one key is its upper case (the most names, and looked
    // at without making the keys).
    if (isAscii(name)) return !ansi && sameInOemUpperCase(name, key);
    const auto keys = keysOf(name);
    const auto& list = ansi ? keys.ansi : keys.oem;
    return std::find(list.begin(), list.end(), key) != list.end();
}

} // namespace

// The long name first: the short name is made only when that does not hold
// the key (a lookup by a name that DOS gives mostly meets its long name).
bool DirectoryNames::holds(const NamesOfEntries& names, std::uint32_t entry, std::string_view key,
                           bool ansi) {
    return nameHolds(names.longOem(entry), key, ansi, keysOf) ||
           nameHolds(names.shortName(entry), key, ansi, keysOf);
}

bool DirectoryNames::free(const Keys& keys, std::uint32_t owner,
                          const NamesOfEntries& names) const {
    for (const auto& key : keys.oem)
        if (oem_.owner(key, false, names, owner) != kNone) return false;
    for (const auto& key : keys.ansi)
        if (ansi_.owner(key, true, names, owner) != kNone) return false;
    return true;
}

// Keys the entry holds already (its short name's among its long name's)
// are not added again.
void DirectoryNames::claim(const Keys& keys, std::uint32_t owner, const NamesOfEntries& names) {
    for (const auto& key : keys.oem)
        if (!holds(names, owner, key, false)) oem_.add(key, owner);
    for (const auto& key : keys.ansi)
        if (!holds(names, owner, key, true)) ansi_.add(key, owner);
}

template <class Numbered>
std::string DirectoryNames::claimNumbered(std::uint32_t owner, unsigned& number,
                                          const NamesOfEntries& names, Numbered name) {
    for (;; ++number) {
        std::string candidate = name(number);
        Keys keys = keysOf(candidate);
        if (!free(keys, owner, names)) continue;
        claim(keys, owner, names);
        ++number;
        return candidate;
    }
}

std::vector<EntryNames> DirectoryNames::assign(const std::vector<std::string>& hostNames) {
    NamesInVector names(hostNames);
    assign(names);
    return names.take();
}

void DirectoryNames::assign(NamedEntries& entries) {
    const std::uint32_t count = entries.count();
    oem_.clear(count);
    ansi_.clear(0);
    const NaturalNames natural(entries);
    GivenNames given(entries);

    // Long names as they come: exact ones first, then those with a
    // character replaced, each in byte order.
    for (bool exactPass : {true, false}) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (natural.exact(i) != exactPass) continue;
            // An ASCII name has one key, its upper case; the entry holds no
            // name yet, so it claims that key when it is free.
            if (isAscii(natural.oem(i))) {
                const std::string key = text::oemUpperString(natural.oem(i));
                if (oem_.owner(key, false, given, i) != kNone) continue;
                oem_.add(key, i);
                given.giveLong(i, std::string(natural.oem(i)));
                continue;
            }
            Keys keys = keysOf(natural.oem(i));
            if (!free(keys, i, given)) continue;
            claim(keys, i, given);
            given.giveLong(i, std::string(natural.oem(i)));
        }
    }
    // The rest get a numbered long name, the first number free from 2 on.
    std::unordered_map<std::string, unsigned> nextLong;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (given.hasLong(i)) continue;
        unsigned& number = nextLong[text::oemUpperString(natural.oem(i))];
        number = std::max(number, 2u);
        given.giveLong(i, claimNumbered(i, number, given, [&](unsigned n) {
                           return numberedLongName(natural.oem(i), n);
                       }));
    }

    // Short names: an exact 8.3 name keeps its upper-case form while that is
    // free; the others get an alias, numbered in byte order per basis.
    std::vector<std::uint32_t> needAlias;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string upper = text::oemUpperString(natural.oem(i));
        Keys keys;
        // An ASCII name that kept its own long name holds the keys of its
        // upper case already.
        const bool held = given.longOem(i) == natural.oem(i) && isAscii(natural.oem(i));
        if (natural.oemExact(i) && isValidShortName(upper) &&
            (held || free(keys = keysOf(upper), i, given))) {
            if (!held) claim(keys, i, given);
            given.giveShort(i, upper);
        } else {
            needAlias.push_back(i);
        }
    }
    std::unordered_map<std::string, unsigned> nextAlias;
    for (std::uint32_t i : needAlias) {
        AliasParts parts = aliasParts(natural.oem(i));
        unsigned& number = nextAlias[parts.basis + "." + parts.ext];
        number = std::max(number, 1u);
        given.giveShort(i, claimNumbered(i, number, given,
                                         [&](unsigned n) { return aliasWithNumber(parts, n); }));
    }
}

std::uint32_t DirectoryNames::find(std::string_view component, const NamesOfEntries& names) const {
    if (auto i = oem_.owner(text::oemUpperString(component), false, names); i != kNone) return i;
    if (isAscii(component)) return kNone;
    return ansi_.owner(ansiUpperString(component), true, names);
}

} // namespace dos
