// The names of all entries of one directory, one to one: no text by which
// the program may name an entry (its short name, its long name, or the ANSI
// form of either as a long-name list shows it, in any case) names another.
//
// Where host names would give the same names, the first in byte order keeps
// its own, names that DOS shows exactly going before names with a character
// replaced; each later one gets its long name numbered, "readme~2.lst"
// (the first free number from 2 on), and an alias that is free as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dos {

struct EntryNames {
    std::string shortName; // 8.3, OEM upper case
    std::string longOem;   // the long name in OEM 850
    std::string longAnsi;  // the same in ANSI 1252, as lists show it
};

class DirectoryNames {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    // Names every host name of the directory (given in byte order).
    std::vector<EntryNames> assign(const std::vector<std::string>& hostNames);
    // The index of the entry a path component names, or kNone. OEM forms
    // come first; ANSI upper case finds an ANSI text in another case.
    std::uint32_t find(std::string_view component) const;

  private:
    struct Keys {
        std::vector<std::string> oem;
        std::vector<std::string> ansi;
    };
    static void addOemText(Keys& keys, std::string_view oem);
    static void addAnsiText(Keys& keys, std::string_view ansi);
    static Keys keysOf(std::string_view oemName);
    bool free(const Keys& keys, std::uint32_t owner) const;
    void claim(const Keys& keys, std::uint32_t owner);
    // The first of name(number), name(number + 1), ... whose keys are free,
    // claimed; `number` is left past it.
    template <class Numbered>
    std::string claimNumbered(std::uint32_t owner, unsigned& number, Numbered name);

    std::unordered_map<std::string, std::uint32_t> oem_;
    std::unordered_map<std::string, std::uint32_t> ansi_;
};

} // namespace dos
