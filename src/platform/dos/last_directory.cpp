// Finding a file in the directory a file was last opened in.
#include "platform/dos/last_directory.h"

#include "platform/dos/state.h"

#include <cstring>
#include <string_view>

namespace dos {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// A plain name: no separator, not empty, no "." or "..".
bool plainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (isSeparator(c)) return false;
    return true;
}

// Where the directory part of an absolute path ends (after its last
// separator), or 0 when the path is not absolute or has a "." or ".." step.
std::size_t directoryEnd(std::string_view path) {
    std::size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    if (start >= path.size() || !isSeparator(path[start])) return 0;
    std::size_t end = start + 1;
    for (std::size_t i = start + 1; i < path.size(); ++i) {
        if (!isSeparator(path[i])) continue;
        const std::string_view step = path.substr(end, i - end);
        if (step == "." || step == "..") return 0;
        end = i + 1;
    }
    return end;
}

} // namespace

bool findInLastDirectory(const char* dosPath, FileInDirectory& out) {
    DosState& s = state();
    const LastDirectory& last = s.lastDirectory;
    if (last.drive < 0 || !dosPath || last.links.empty()) return false;
    const std::size_t length = std::strlen(dosPath);
    if (length > kMaxDosPath || length <= last.prefix.size() ||
        std::memcmp(dosPath, last.prefix.data(), last.prefix.size()) != 0)
        return false;
    if (!last.letter && s.currentDrive != last.drive) return false;
    const std::string_view name(dosPath + last.prefix.size(), length - last.prefix.size());
    if (!plainName(name)) return false;
    for (const PathLink& link : last.links)
        if (!s.cache.isCurrent(link.id, link.listing)) return false;
    const Entry* e = last.links.back().listing->find(name);
    if (!e) return false;
    for (const PathLink& link : last.links)
        s.cache.touchById(link.id);
    out.parent = last.links.back().listing;
    out.entry = e;
    out.parentId = last.links.back().id;
    return true;
}

void rememberDirectory(const char* dosPath, const ResolvedPath& resolved) {
    LastDirectory& last = state().lastDirectory;
    last.drive = -1;
    if (!dosPath || !resolved.entry || resolved.vanished || resolved.links.empty()) return;
    const std::string_view path(dosPath);
    const std::size_t end = directoryEnd(path);
    if (end == 0 || !plainName(path.substr(end))) return;
    last.prefix.assign(path.substr(0, end));
    last.letter = path.size() >= 2 && path[1] == ':';
    last.links = resolved.links;
    last.drive = resolved.drive;
}

} // namespace dos
