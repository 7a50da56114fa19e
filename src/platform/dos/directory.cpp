// Current drive and directory (19h, 0Eh, 47h, 3Bh) and the host side of paths.
#include "platform/dos/dos.h"
#include "platform/dos/paths.h"
#include "platform/dos/state.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {
namespace {

constexpr std::size_t kCurrentDirectoryBuffer = 64;

Regs failure(std::uint16_t code) {
    return Regs{code, 0, 0, 0, true};
}

// The user may list the directory and pass through it; a directory that
// cannot be listed would leave the user in an empty list.
bool mayEnter(const ResolvedPath& r) {
    const DirPlace place = r.place();
    const char* rel = place.rel.empty() ? "." : place.rel.c_str();
    return ::faccessat(place.root->fd(), rel, R_OK | X_OK, AT_EACCESS) == 0;
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

Regs getCurrentDrive() {
    const DosState& s = state();
    return Regs{std::uint16_t(driveNumber(s.drives[s.currentDrive]) - 1), 0, 0, 0, false};
}

Regs selectDisk(std::uint8_t drive) {
    DosState& s = state();
    int index = driveIndex(char('A' + (drive & 0x1F)));
    if (drive < 26 && index >= 0) s.currentDrive = index; // an unknown drive changes nothing
    // AL: the number of drive letters, up to the last one in use (at least 5, as DOS has it).
    std::uint16_t last = std::uint16_t(s.drives.back().letter - 'A' + 1);
    return Regs{std::max<std::uint16_t>(last, 5), 0, 0, 0, false};
}

Regs getCurrentDirectory(std::uint8_t drive, char* buffer) {
    if (!buffer) return failure(ERROR_INVALID_DRIVE);
    DosState& s = state();
    int index = drive == 0 ? s.currentDrive : driveIndex(char('A' + drive - 1));
    if (drive > 26 || index < 0) return failure(ERROR_INVALID_DRIVE);
    // Short names are taken anew: an alias can change when its directory
    // changes. A directory that vanished keeps the text it had, as DOS keeps
    // its current directory as a text.
    Drive& d = s.drives[index];
    ParsedPath here;
    here.drive = index;
    ResolvedPath resolved;
    if (resolvePath(here, resolved) == 0) {
        std::string text = resolved.shortForm();
        if (text.size() < kCurrentDirectoryBuffer) d.currentShort = std::move(text);
    }
    std::memcpy(buffer, d.currentShort.c_str(), d.currentShort.size() + 1);
    return Regs{0x0100, 0, 0, 0, false};
}

Regs changeDirectory(const char* path) {
    if (!path || !*path) return failure(ERROR_PATH_NOT_FOUND);
    ParsedPath parsed;
    ResolvedPath resolved;
    if (parsePath(path, parsed) != 0 || resolveDirectory(parsed, resolved) != 0)
        return failure(ERROR_PATH_NOT_FOUND);
    // DOS keeps 64 bytes for a current directory; a deeper one cannot be entered.
    std::string text = resolved.shortForm();
    if (text.size() >= kCurrentDirectoryBuffer) return failure(ERROR_PATH_NOT_FOUND);
    if (!mayEnter(resolved)) return failure(ERROR_ACCESS_DENIED);
    std::vector<std::string> hostNames;
    for (const auto& step : resolved.steps)
        hostNames.push_back(step.host);
    Drive& d = state().drives[resolved.drive];
    d.current = std::move(hostNames);
    d.currentShort = std::move(text);
    return Regs{};
}

std::optional<std::string> hostPath(const char* dosPath) {
    ParsedPath parsed;
    ResolvedPath resolved;
    if (!dosPath || parsePath(dosPath, parsed) != 0 || resolvePath(parsed, resolved) != 0)
        return std::nullopt;
    // A link that leads out of the drive gives no host path to follow.
    const DirPlace place = resolved.place();
    struct stat st {};
    if (!place.root->stat(place.rel, st) && errno == EXDEV) return std::nullopt;
    return resolved.hostPath();
}

std::optional<std::string> dosPathOf(const char* host) {
    if (!host || *host != '/') return std::nullopt;
    const DirCache::Moment moment(state().cache);
    // Links are resolved in the directory part only; the entry itself may be a link.
    std::string path = host;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string name = path.substr(path.find_last_of('/') + 1);
    bool dots = name.empty() || name == "." || name == "..";
    char real[PATH_MAX];
    if (!::realpath(dots ? path.c_str() : parentOf(path).c_str(), real)) return std::nullopt;
    std::string placed = real;
    if (!dots) placed += (placed == "/" ? "" : "/") + name;
    auto place = placeHostPath(placed);
    if (!place) return std::nullopt;

    DosState& s = state();
    std::string text(1, s.drives[place->drive].letter);
    text += ":\\";
    std::vector<std::string> walked;
    for (std::size_t i = 0; i < place->hostNames.size(); ++i) {
        std::uint16_t error = 0;
        auto listing = s.cache.get(placeOf(place->drive, walked), error);
        const Entry* e = listing ? listing->findHost(place->hostNames[i]) : nullptr;
        if (!e) return std::nullopt;
        if (i > 0) text += '\\';
        text += e->shortName();
        walked.push_back(e->host.str());
    }
    return text;
}

std::string driveLetters() {
    std::string out;
    for (const auto& d : state().drives)
        out += d.letter;
    return out;
}

} // namespace dos
