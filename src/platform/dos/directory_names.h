// The names of all entries of one directory, one to one: no text by which
// the program may name an entry (its short name, its long name, or the ANSI
// form of either as a long-name list shows it, in any case) names another.
//
// Where host names would give the same names, the first in byte order keeps
// its own, names that DOS shows exactly going before names with a character
// replaced; each later one gets its long name numbered, "readme~2.lst"
// (the first free number from 2 on), and an alias that is free as well.
//
// The index of these texts holds no text itself (a directory may have a
// million entries): a hash and the entry's number per text, the texts being
// made again from the entry's names where a hash matches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

struct EntryNames {
    std::string shortName; // 8.3, OEM upper case
    std::string longOem;   // the long name in OEM 850 (lists show ansiOf it)
};

// Where the index reads the names of an entry from; "" for a name not given
// yet.
class NamesOfEntries {
  public:
    virtual std::string_view longOem(std::uint32_t entry) const = 0;
    virtual std::string shortName(std::uint32_t entry) const = 0;

  protected:
    ~NamesOfEntries() = default;
};

// Entries being named: their host names, and where their names go; the
// names are read back from there as they are needed.
class NamedEntries : public NamesOfEntries {
  public:
    virtual std::uint32_t count() const = 0;
    virtual std::string_view host(std::uint32_t entry) const = 0;
    virtual void giveLongOem(std::uint32_t entry, std::string name) = 0;
    virtual void giveShortName(std::uint32_t entry, const std::string& name) = 0;

  protected:
    ~NamedEntries() = default;
};

class DirectoryNames {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // Names every entry of the directory (given in byte order of host names).
    void assign(NamedEntries& entries);
    std::vector<EntryNames> assign(const std::vector<std::string>& hostNames);
    // The index of the entry a path component names, or kNone, the entries
    // holding the names assign() gave. OEM forms come first; ANSI upper case
    // finds an ANSI text in another case.
    std::uint32_t find(std::string_view component, const NamesOfEntries& names) const;

  private:
    struct Keys {
        std::vector<std::string> oem;
        std::vector<std::string> ansi;
    };
    // Texts by hash, open addressing: per slot the hash and the entry's
    // number + 1 (0: empty).
    class KeyIndex {
      public:
        void clear(std::size_t expected);
        // The entry other than `except` whose texts (of `kind`) hold `key`,
        // or kNone.
        std::uint32_t owner(std::string_view key, bool ansi, const NamesOfEntries& names,
                            std::uint32_t except = kNone) const;
        void add(std::string_view key, std::uint32_t owner);

      private:
        void grow();
        std::vector<std::pair<std::uint32_t, std::uint32_t>> slots_;
        std::size_t used_ = 0;
    };
    static void addOemText(Keys& keys, std::string_view oem);
    static void addAnsiText(Keys& keys, std::string_view ansi);
    static Keys keysOf(std::string_view oemName);
    // Whether the texts of `entry` (as far as it has names) hold `key`.
    static bool holds(const NamesOfEntries& names, std::uint32_t entry, std::string_view key,
                      bool ansi);
    bool free(const Keys& keys, std::uint32_t owner, const NamesOfEntries& names) const;
    void claim(const Keys& keys, std::uint32_t owner, const NamesOfEntries& names);
    // The first of name(number), name(number + 1), ... whose keys are free,
    // claimed; `number` is left past it.
    template <class Numbered>
    std::string claimNumbered(std::uint32_t owner, unsigned& number, const NamesOfEntries& names,
                              Numbered name);

    KeyIndex oem_;
    KeyIndex ansi_;
};

} // namespace dos
