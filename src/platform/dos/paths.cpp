// Parsing and resolving DOS paths.
#include "platform/dos/paths.h"

#include "platform/dos/dos.h"

#include <algorithm>
#include <cstring>

namespace dos {
namespace {

// Splits a DOS path into drive and components, then follows them through cached directory listings
// to host entries. parsePath has to succeed first, because resolvePath uses its drive index
// unchecked. The walker adds to the result's steps as it goes and fills in the entry, listing and
// cache ids only at the end, after the last component was found. A relative path first walks the
// drive's stored current directory, and if that has vanished the walk goes on under special rules.
// Small helpers turn the steps found into host paths, short paths and cache places.
bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Walks one listing at a time from the drive root, by the cache ids of the
// directories on the way. A step is looked up by host name (the stored
// current directory) or by DOS rules (a typed path).
class Walker {
  public:
    // Writes straight into the caller's result, which must outlive the walker and have its drive
    // set already. The capacity reserved for the steps also sizes the levels.
    explicit Walker(ResolvedPath& out) : out_(out) {
        levels_.reserve(out.steps.capacity());
        const int drive = out.drive;
        rootId_ = state().cache.rootOf(state().drives[drive].letter,
                                       [drive] { return placeOf(drive, {}); });
    }

    // Returns 0 or a DOS error, and on an error leaves the walker where it stood. It doesn't check
    // that the last step is a directory; callers ask lastIsDirectory for that.
    std::uint16_t enter(const std::string& name, bool byHost) {
        if (name == ".") return 0;
        if (name == "..") { // at the root it stays at the root
            leave();
            return 0;
        }
        std::uint16_t error = 0;
        const std::uint32_t here = currentId();
        auto listing = state().cache.getById(here, error);
        // Any failure to get the listing counts as a missing path; the cache's own error is
        // dropped.
        if (!listing) return ERROR_PATH_NOT_FOUND;
        const Entry* e = byHost ? listing->findHost(name) : listing->find(name);
        if (!e) return ERROR_FILE_NOT_FOUND;
        out_.steps.push_back({e->host.str(), e->shortName(), std::string(e->longOem())});
        // The entry points into the listing, so the level keeps both together. The id stays
        // unknown until something asks for it.
        levels_.push_back({std::move(listing), e, here, kUnknown});
        return 0;
    }

    void leave() {
        if (levels_.empty()) return;
        // Levels and steps grow and shrink together, one of each per component entered.
        levels_.pop_back();
        out_.steps.pop_back();
    }

    bool lastIsDirectory() const {
        return levels_.empty() || (levels_.back().entry->info.attributes & ATTR_DIRECTORY);
    }

    void finish() {
        // Only a directory has an id here; for a file it is 0, and the cache isn't asked.
        out_.id = lastIsDirectory() ? currentId() : 0;
        // At the root there is no parent, so the root's own id stands in.
        out_.parentId = levels_.empty() ? rootId_ : levels_.back().parentId;
        out_.links.reserve(levels_.size());
        for (const Level& level : levels_)
            out_.links.push_back({level.parentId, level.parent});
        if (levels_.empty()) return;
        out_.parent = levels_.back().parent;
        out_.entry = levels_.back().entry;
    }

  private:
    static constexpr std::uint32_t kUnknown = 0;

    // The id of the directory the walker stands in.
    std::uint32_t currentId() {
        if (levels_.empty()) return rootId_;
        Level& last = levels_.back();
        // Looked up on first need and kept in the level, so that later lookups in the same
        // directory don't ask again.
        if (last.id == kUnknown)
            last.id = state().cache.childOf(last.parentId, last.entry->host.str());
        return last.id;
    }

    struct Level {
        DirCache::ListingPtr parent;
        const Entry* entry = nullptr;
        std::uint32_t parentId = 0; // the directory that holds the entry
        std::uint32_t id = 0;       // the entry as a directory, once asked for
    };
    ResolvedPath& out_;
    std::uint32_t rootId_ = 0;
    std::vector<Level> levels_;
};

// Enters the stored current directory; false when it has vanished, with
// the walker left in the nearest directory above it that still exists.
bool enterCurrent(Walker& walker, const Drive& drive) {
    for (const auto& host : drive.current) {
        // A failed step leaves the walker in the last directory found: with A\B\C stored and B
        // gone, it stands in A.
        if (walker.enter(host, true) != 0) return false;
        // The name still exists but is now a file, and enter has already stepped onto it, so that
        // step is taken back.
        if (!walker.lastIsDirectory()) {
            walker.leave();
            return false;
        }
    }
    return true;
}

} // namespace

bool ResolvedPath::isDirectory() const {
    // No entry means the root, but a failed resolve leaves none either, so the answer counts only
    // after resolvePath returned 0.
    return !entry || (entry->info.attributes & ATTR_DIRECTORY);
}

// Needs only the drive and the steps, as shortForm and place do, so it also works for what is left
// of a vanished directory.
std::string ResolvedPath::hostPath() const {
    std::vector<std::string> names;
    names.reserve(steps.size());
    for (const auto& s : steps)
        names.push_back(s.host);
    return joinHost(state().drives[drive].root, names);
}

std::string ResolvedPath::shortForm() const {
    // Empty for the root, with neither drive letter nor leading backslash.
    std::string out;
    for (const auto& step : steps) {
        if (!out.empty()) out += '\\';
        out += step.shortName;
    }
    return out;
}

DirPlace ResolvedPath::place() const {
    std::vector<std::string> names;
    names.reserve(steps.size());
    for (const auto& s : steps)
        names.push_back(s.host);
    return placeOf(drive, names);
}

std::string joinHost(const std::string& root, const std::vector<std::string>& hostNames) {
    std::string out = root;
    for (const auto& name : hostNames) {
        // Avoids a double slash when the root ends in one: "/" and "a" give "/a".
        if (out.empty() || out.back() != '/') out += '/';
        out += name;
    }
    return out;
}

DirPlace placeOf(int drive, const std::vector<std::string>& hostNames) {
    const Drive& d = state().drives[drive];
    DirPlace place;
    place.root = d.host;
    place.drive = d.letter;
    for (const auto& name : hostNames) {
        // The relative path has no slash at its start and is empty for the drive's root.
        if (!place.rel.empty()) place.rel += '/';
        place.rel += name;
    }
    place.hostDir = joinHost(d.root, hostNames);
    return place;
}

std::uint16_t parsePath(const char* dosPath, ParsedPath& out) {
    out = ParsedPath{};
    if (!dosPath) return ERROR_PATH_NOT_FOUND;
    std::size_t length = std::strlen(dosPath);
    if (length > kMaxDosPath) return ERROR_PATH_NOT_FOUND;
    std::string_view p(dosPath, length);

    DosState& s = state();
    out.drive = s.currentDrive;
    // "C:FILE.LST" stays relative, to the current directory of C. "C:" alone leaves no components
    // and so names that directory itself.
    if (p.size() >= 2 && p[1] == ':') {
        char letter = p[0];
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
        out.drive = driveIndex(letter);
        if (out.drive < 0) return ERROR_PATH_NOT_FOUND;
        p.remove_prefix(2);
    }
    // Also guards the current drive, used when the path names none.
    if (out.drive < 0 || out.drive >= int(s.drives.size())) return ERROR_PATH_NOT_FOUND;
    out.absolute = !p.empty() && isSeparator(p.front());
    out.trailingSeparator = !p.empty() && isSeparator(p.back());
    // One more than the separators is the most components there can be, so the list is allocated
    // once.
    out.components.reserve(1 + std::size_t(std::count_if(p.begin(), p.end(), isSeparator)));

    std::size_t i = 0;
    while (i < p.size()) {
        // Runs of separators count as one, and those at the end add no empty component. "." and
        // ".." are kept as components for the walker to deal with.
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
    // Declared first so that it lasts until every cache lookup of this path is done.
    const DirCache::Moment moment(state().cache);
    out = ResolvedPath{};
    out.drive = path.drive;
    // Must come before the walker is made, which reads this capacity. Each component adds at most
    // one step.
    out.steps.reserve(path.components.size() +
                      (path.absolute ? 0 : state().drives[path.drive].current.size()));
    Walker walker(out);
    bool vanished = !path.absolute && !enterCurrent(walker, state().drives[path.drive]);
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        const std::string& name = path.components[i];
        bool last = i + 1 == path.components.size();
        // With A\B\C stored and B gone, "..\X" looks for X in A: the first ".." only clears the
        // flag, as the walker already stands there. A second ".." would leave A.
        if (vanished) {
            if (name == "..")
                vanished = false; // where the walker stopped
            else if (name != ".")
                return last ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
            continue;
        }
        // Asked before "." and ".." too, so "FILE.LST\.." fails instead of leading back to the
        // directory.
        if (!walker.lastIsDirectory()) return ERROR_PATH_NOT_FOUND;
        std::uint16_t error = walker.enter(name, false);
        if (error != 0) return last ? error : ERROR_PATH_NOT_FOUND;
    }
    // The path had nothing but "." components or none. The steps are already in the result, but
    // finish isn't called, so entry, listing and ids stay unset.
    if (vanished) {
        out.vanished = true;
        return ERROR_PATH_NOT_FOUND;
    }
    // A separator at the end asks for a directory: "FILE.LST\" fails even if the file exists.
    if (path.trailingSeparator && !walker.lastIsDirectory()) return ERROR_PATH_NOT_FOUND;
    walker.finish();
    return 0;
}

std::uint16_t resolveDirectory(const ParsedPath& path, ResolvedPath& out) {
    std::uint16_t error = resolvePath(path, out);
    // A missing last component, which resolvePath reports as 2, becomes 3 here. The result keeps
    // its vanished flag for the caller.
    if (error != 0) return ERROR_PATH_NOT_FOUND;
    return out.isDirectory() ? 0 : ERROR_PATH_NOT_FOUND;
}

} // namespace dos
