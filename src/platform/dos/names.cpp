// Long names and the pieces of short names.
#include "platform/dos/names.h"

#include "platform/text/codepage.h"

#include <algorithm>
#include <array>

namespace dos {
namespace {

// Turns host names into OEM long names, and those into short names, padded 11-byte forms and
// numbered aliases. A host name goes through one of two routes, bytes for plain ASCII or decoded
// characters otherwise, and both end in the same settling step. Short-name checks and alias
// building share one table of forbidden bytes. An alias takes two steps: the long name is first
// cut into basis and extension, then a number chosen by the caller is joined on, so that several
// numbers can be tried on the same parts.
constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtLength = 3;
// Eight less two: room for '~' and one digit.
constexpr std::size_t kAliasBasis = 6;
constexpr std::size_t kMaxLongName = 255;

// Characters that a short name may not hold (besides control codes and blanks).
// A table, since every entry of a directory is asked about.
bool isForbiddenInShortName(unsigned char c) {
    // Built at compile time and indexed by the whole byte. Bytes from 0x80 up stay false, so
    // accented OEM letters are allowed. The dot is in the table, so callers must split off the
    // extension before they ask.
    static constexpr auto forbidden = [] {
        std::array<bool, 256> table{};
        for (int i = 0; i < 0x20; ++i)
            table[std::size_t(i)] = true;
        table[0x7F] = table[' '] = true;
        for (char f : std::string_view("\"*+,./:;<=>?[\\]|"))
            table[static_cast<unsigned char>(f)] = true;
        return table;
    }();
    return forbidden[c];
}

// Characters a DOS path reads as something other than a name.
bool isReadOtherwise(int c) {
    return c == '\\' || c == '/' || c == ':' || c == '*' || c == '?';
}

// Keeps the short-name characters of a piece: blanks and dots dropped,
// forbidden characters replaced by '_', upper case.
std::string aliasPart(std::string_view piece, std::size_t maxLength) {
    // With a limit of 6, "my file+x" gives "MYFILE": the blank takes up no room, and the loop
    // stops before the '+'.
    std::string out;
    for (char ch : piece) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '.') continue;
        if (out.size() == maxLength) break;
        out += isForbiddenInShortName(c) ? '_' : char(text::oemUpper(c));
    }
    return out;
}

// Nothing left, or only dots, which a path reads as the directory itself
// or one above it.
void settleLongName(LongName& out) {
    // The search finds nothing in an empty string either, so one test covers both cases.
    if (out.oem.find_first_not_of('.') == std::string::npos) {
        out.oem.assign(1, '_');
        out.oemExact = false;
    }
    // Has to come after the last change to oemExact: a name that lost something in OEM can't be
    // exact in ANSI.
    out.exact = out.exact && out.oemExact;
}

// The long name of a host name of ASCII alone (the most), byte by byte:
// ASCII is the same in UTF-8, OEM and ANSI.
LongName asciiLongName(std::string_view hostName) {
    // For a name of blanks alone both ends meet, which leaves an empty text for settleLongName to
    // turn into "_".
    std::size_t begin = 0, end = hostName.size();
    while (begin < end && hostName[begin] == ' ')
        ++begin;
    while (end > begin && hostName[end - 1] == ' ')
        --end;
    LongName out;
    out.oemExact = begin == 0 && end == hostName.size();
    out.oem.assign(hostName.substr(begin, end - begin));
    for (char& c : out.oem) {
        if (c != 0 && !isReadOtherwise(c)) continue;
        c = '_';
        out.oemExact = false;
    }
    settleLongName(out);
    return out;
}

// True for an empty name as well, which then becomes "_" on the ASCII route.
bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) & 0x80) return false;
    return true;
}

} // namespace

LongName naturalLongName(std::string_view hostName) {
    // A shortcut that must give what the code below would give. A change to the trimming or to the
    // replaced characters belongs in both routes.
    if (isAscii(hostName)) return asciiLongName(hostName);
    std::u32string u = text::utf8ToUnicodeLenient(hostName);
    std::size_t begin = 0, end = u.size();
    while (begin < end && u[begin] == U' ')
        ++begin;
    while (end > begin && u[end - 1] == U' ')
        --end;
    LongName out;
    out.oemExact = begin == 0 && end == u.size();
    for (std::size_t i = begin; i < end; ++i) {
        // ASCII is the same in every code page here.
        int c = u[i] < 0x80 ? int(u[i]) : text::unicodeToOem(u[i]);
        // The test for zero or less catches a NUL in the name along with characters that
        // unicodeToOem gives no usable byte for.
        if (c <= 0 || isReadOtherwise(c)) {
            out.oem += '_';
            out.oemExact = false;
            continue;
        }
        out.oem += char(c);
        // The character stays in the OEM name, and only the ANSI form counts as inexact. The test
        // for 0x80 keeps a real underscore from being taken for a replacement.
        if (c >= 0x80 && text::oemToAnsi(static_cast<unsigned char>(c)) == '_') out.exact = false;
    }
    settleLongName(out);
    return out;
}

// Each byte gives one byte, so length and positions stay the same. Because '_' stands in for what
// has no form, converting there and back with oemOf need not restore the text.
std::string ansiOf(std::string_view oem) {
    std::string out(oem);
    for (char& c : out)
        if (c & 0x80) c = static_cast<char>(text::oemToAnsi(static_cast<unsigned char>(c)));
    return out;
}

std::string oemOf(std::string_view ansi) {
    std::string out(ansi);
    for (char& c : out)
        if (c & 0x80) c = static_cast<char>(text::ansiToOem(static_cast<unsigned char>(c)));
    return out;
}

std::string ansiUpperString(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(text::ansiUpper(static_cast<unsigned char>(c)));
    return out;
}

bool isValidShortName(std::string_view name) {
    // Splits at the first dot, so a second one lands in the extension and is refused by the table:
    // "A.B.C" has the extension "B.C", short enough but holding a dot.
    auto dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > kBaseLength || ext.size() > kExtLength) return false;
    // "TEST." is refused: a dot needs an extension after it.
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (std::string_view part : {base, ext})
        for (char c : part)
            if (isForbiddenInShortName(static_cast<unsigned char>(c))) return false;
    return true;
}

FcbName fcbName(std::string_view shortName) {
    FcbName out;
    out.fill(' ');
    // Handled apart, since splitting these at their first dot would leave an empty base and lose
    // the dots.
    if (shortName == "." || shortName == "..") {
        for (std::size_t i = 0; i < shortName.size(); ++i)
            out[i] = '.';
        return out;
    }
    auto dot = shortName.find('.');
    std::string_view base = shortName.substr(0, dot);
    // Longer parts are cut without notice: "LONGFILENAME.TEXT" fills the field with "LONGFILETEX".
    // Check with isValidShortName first where that matters.
    for (std::size_t i = 0; i < base.size() && i < kBaseLength; ++i)
        out[i] = base[i];
    if (dot != std::string_view::npos) {
        std::string_view ext = shortName.substr(dot + 1);
        for (std::size_t i = 0; i < ext.size() && i < kExtLength; ++i)
            out[kBaseLength + i] = ext[i];
    }
    return out;
}

std::string shortNameOf(const FcbName& fcb) {
    const auto trimmed = [&](std::size_t from, std::size_t length) {
        std::string_view part(fcb.data() + from, length);
        // For a part of blanks alone the search gives npos, and adding 1 wraps to 0, which yields
        // an empty part.
        return part.substr(0, part.find_last_not_of(' ') + 1);
    };
    std::string out(trimmed(0, kBaseLength));
    if (const std::string_view ext = trimmed(kBaseLength, kExtLength); !ext.empty()) {
        out += '.';
        out += ext;
    }
    return out;
}

AliasParts aliasParts(std::string_view name) {
    // Done before the search for the last dot, so that ".profile" gives the basis "PROFIL" and no
    // extension.
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.remove_prefix(1);
    AliasParts parts;
    // "archive.tar.gz" splits into "archive.tar" and "gz", and gives "ARCHIV" and "GZ".
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        parts.ext = aliasPart(name.substr(dot + 1), kExtLength);
        name = name.substr(0, dot);
    }
    parts.basis = aliasPart(name, kAliasBasis);
    // Reached when the name held only dots and blanks; the alias still needs a character before
    // its '~'.
    if (parts.basis.empty()) parts.basis.assign(1, '_');
    return parts;
}

std::string aliasWithNumber(const AliasParts& parts, unsigned number) {
    // Appended, not "x" + string: GCC 12 at -O3 warns falsely of overlap there.
    std::string tail(1, '~');
    tail += std::to_string(number);
    // At least one character of the basis stays. Number 12 makes a tail of three, so "README" is
    // cut to five and gives "READM~12". Up to six digits the result fits in eight characters.
    std::string basis = parts.basis.substr(0, kBaseLength - std::min(tail.size(), kBaseLength - 1));
    std::string alias = basis + tail;
    if (!parts.ext.empty()) alias += "." + parts.ext;
    return alias;
}

std::string numberedLongName(std::string_view name, unsigned number) {
    auto dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos) dot = name.size(); // ".profil": no extension
    std::string_view base = name.substr(0, dot);
    // Keeps its dot, and is empty when there is no extension, so the three pieces can simply be
    // joined.
    std::string_view ext = name.substr(dot);
    std::string tail(1, '~');
    tail += std::to_string(number);
    if (base.size() + tail.size() + ext.size() > kMaxLongName) {
        // The extension is cut only if it would leave no room for the base; otherwise the base
        // gives way. A base of 251 with ".lst" and number 10 has room for 252 beside "~10", so the
        // base is cut to 248 and the whole is 255.
        std::size_t room = kMaxLongName - tail.size();
        ext = ext.substr(0, std::min(ext.size(), room - 1));
        base = base.substr(0, std::max<std::size_t>(1, room - ext.size()));
    }
    return std::string(base) + tail + std::string(ext);
}

} // namespace dos
