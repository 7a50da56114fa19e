// Which text of the listing goes on the command line. WinExec passes the rest
// of the line after the program and its blank as one argument when it names
// a file as a whole, so a name that names its file is safe with any bytes;
// only a name that names nothing falls to WinExec's split into words.
#include "shell/interpreter_command.h"

#include "platform/dos/dos.h"
#include "shared/limits.h"

#include <array>
#include <string_view>

namespace {

constexpr std::uint8_t anyFile = dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM;

// A file (not a directory) of that name exists; the caller's DTA is kept.
bool namesAFile(const std::string& listing) {
    std::array<char, dos::DTA_SIZE> dta{};
    void* previous = dos::getDta();
    dos::setDta(dta.data());
    const dos::Regs r = dos::findFirst(listing.c_str(), anyFile);
    dos::setDta(previous);
    return !r.carry;
}

// WinExec would split it into words or read it as an option.
bool couldSplit(std::string_view listing) {
    return listing.empty() || listing.front() == '-' ||
           listing.find_first_of(" \t") != std::string_view::npos;
}

// The short form of an existing listing in the form it was given: a bare
// name stays a bare name (8.3), a path from the drive's root stays one.
std::optional<std::string> shortForm(const std::string& listing) {
    std::array<char, 261> path{};
    if (dos::getPathName(listing.c_str(), 1, 0, path.data()).carry) return std::nullopt;
    const std::string full(path.data()); // "C:\DIR\NAME.LST"
    if (listing.find_first_of("\\/:") == std::string::npos)
        return full.substr(full.find_last_of('\\') + 1);
    if (listing.front() == '\\' || listing.front() == '/') return full.substr(2);
    return full;
}

bool fits(const std::string& line) {
    return line.size() <= listTextLimit;
}

} // namespace

std::optional<std::string> interpreterCommandLine(const std::string& interpreterPath,
                                                  const std::string& listing) {
    const bool named = namesAFile(listing);
    if (!named && couldSplit(listing)) return std::nullopt;
    const std::string line = interpreterPath + " " + listing;
    if (fits(line)) return line;
    if (!named) return std::nullopt;
    // It names the file too, so it goes whole as well.
    const std::optional<std::string> brief = shortForm(listing);
    if (!brief) return std::nullopt;
    const std::string shorter = interpreterPath + " " + *brief;
    if (fits(shorter)) return shorter;
    return std::nullopt;
}
