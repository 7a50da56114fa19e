// Parsing and resolving DOS paths.
#include "platform/dos/paths.h"

#include "platform/dos/dos.h"

#include <cstring>

namespace dos {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Walks one listing at a time from the drive root. A step is looked up by
// host name (the stored current directory) or by DOS rules (a typed path).
class Walker {
  public:
    explicit Walker(ResolvedPath& out) : out_(out) {}

    std::uint16_t enter(const std::string& name, bool byHost) {
        if (name == ".") return 0;
        if (name == "..") { // at the root it stays at the root
            if (!levels_.empty()) {
                levels_.pop_back();
                out_.steps.pop_back();
            }
            return 0;
        }
        std::uint16_t error = 0;
        auto listing = state().cache.get(out_.hostPath(), error);
        if (!listing) return ERROR_PATH_NOT_FOUND;
        const Entry* e = byHost ? listing->findHost(name) : listing->find(name);
        if (!e) return ERROR_FILE_NOT_FOUND;
        out_.steps.push_back({e->host, e->shortName, e->longOem});
        levels_.push_back({std::move(listing), e});
        return 0;
    }

    bool lastIsDirectory() const {
        return levels_.empty() || (levels_.back().entry->info.attributes & ATTR_DIRECTORY);
    }

    void finish() {
        if (levels_.empty()) return;
        out_.parent = levels_.back().parent;
        out_.entry = levels_.back().entry;
    }

  private:
    struct Level {
        DirCache::ListingPtr parent;
        const Entry* entry = nullptr;
    };
    ResolvedPath& out_;
    std::vector<Level> levels_;
};

} // namespace

bool ResolvedPath::isDirectory() const {
    return !entry || (entry->info.attributes & ATTR_DIRECTORY);
}

std::string ResolvedPath::hostPath() const {
    std::vector<std::string> names;
    names.reserve(steps.size());
    for (const auto& s : steps)
        names.push_back(s.host);
    return joinHost(state().drives[drive].root, names);
}

std::string joinHost(const std::string& root, const std::vector<std::string>& hostNames) {
    std::string out = root;
    for (const auto& name : hostNames) {
        if (out.empty() || out.back() != '/') out += '/';
        out += name;
    }
    return out;
}

std::uint16_t parsePath(const char* dosPath, ParsedPath& out) {
    out = ParsedPath{};
    if (!dosPath) return ERROR_PATH_NOT_FOUND;
    std::size_t length = std::strlen(dosPath);
    if (length > kMaxDosPath) return ERROR_PATH_NOT_FOUND;
    std::string_view p(dosPath, length);

    DosState& s = state();
    out.drive = s.currentDrive;
    if (p.size() >= 2 && p[1] == ':') {
        char letter = p[0];
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
        out.drive = driveIndex(letter);
        if (out.drive < 0) return ERROR_PATH_NOT_FOUND;
        p.remove_prefix(2);
    }
    if (out.drive < 0 || out.drive >= int(s.drives.size())) return ERROR_PATH_NOT_FOUND;
    out.absolute = !p.empty() && isSeparator(p.front());
    out.trailingSeparator = !p.empty() && isSeparator(p.back());

    std::size_t i = 0;
    while (i < p.size()) {
        while (i < p.size() && isSeparator(p[i]))
            ++i;
        std::size_t start = i;
        while (i < p.size() && !isSeparator(p[i]))
            ++i;
        if (i > start) out.components.emplace_back(p.substr(start, i - start));
    }
    return 0;
}

std::uint16_t resolvePath(const ParsedPath& path, ResolvedPath& out) {
    out = ResolvedPath{};
    out.drive = path.drive;
    Walker walker(out);
    if (!path.absolute) {
        for (const auto& host : state().drives[path.drive].current)
            if (walker.enter(host, true) != 0) return ERROR_PATH_NOT_FOUND;
    }
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        if (!walker.lastIsDirectory()) return ERROR_PATH_NOT_FOUND;
        std::uint16_t error = walker.enter(path.components[i], false);
        bool last = i + 1 == path.components.size();
        if (error != 0) return last ? error : ERROR_PATH_NOT_FOUND;
    }
    if (path.trailingSeparator && !walker.lastIsDirectory()) return ERROR_PATH_NOT_FOUND;
    walker.finish();
    return 0;
}

std::uint16_t resolveDirectory(const ParsedPath& path, ResolvedPath& out) {
    std::uint16_t error = resolvePath(path, out);
    if (error != 0) return ERROR_PATH_NOT_FOUND;
    return out.isDirectory() ? 0 : ERROR_PATH_NOT_FOUND;
}

} // namespace dos
