// DOS paths: parsing ("C:\DIR\FILE.LST", "\DIR", "FILE.LST", "..", "/" as a
// separator) and resolution, component by component inside the drive, to
// host entries. `..` at the root stays at the root, and links are followed
// only beneath the drive's root, so a resolved path never leaves its drive.
#pragma once

#include "platform/dos/dircache.h"
#include "platform/dos/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// DOS paths longer than this are refused (path not found).
constexpr std::size_t kMaxDosPath = 260;

struct ParsedPath {
    int drive = -1;        // index into the drive map
    bool absolute = false; // from the drive's root
    std::vector<std::string> components;
    bool trailingSeparator = false;
};

// One resolved component.
struct PathStep {
    std::string host;
    std::string shortName;
    std::string longOem;
};

struct ResolvedPath {
    int drive = -1;
    std::vector<PathStep> steps;  // from the drive's root; empty for the root
    std::vector<PathLink> links;  // the directory each step was found in
    DirCache::ListingPtr parent;  // listing that holds the last step (null at the root)
    const Entry* entry = nullptr; // the last step (null at the root)
    std::uint32_t parentId = 0;   // the cache id of the directory that holds the last step
    std::uint32_t id = 0;         // the cache id of what the steps lead to, as a directory
    // The path names the drive's current directory, which has vanished
    // (resolvePath then fails with 3); `steps` lead to what is left of it.
    bool vanished = false;

    bool isRoot() const { return steps.empty(); }
    bool isDirectory() const;
    std::string hostPath() const;
    // The short names of the steps joined by '\\' ("PROJEK~1\\SUB"), as 47h gives them.
    std::string shortForm() const;
    // What the steps lead to (a directory, or the file of the last step),
    // as its drive sees it.
    DirPlace place() const;
};

// Returns 0, or 3 for an empty, overlong or otherwise unusable path and for
// a drive letter the map does not have.
std::uint16_t parsePath(const char* dosPath, ParsedPath& out);

// Resolves every component. Errors: 2 when the last component is missing,
// 3 when a directory on the way is missing or is no directory.
//
// A relative path starts in the drive's current directory. When that has
// vanished (removed, or no longer a directory), it holds nothing: its first
// ".." leads to the nearest directory above it that still exists, "." stays
// in it (and the path then names it, see `vanished`), any name is missing.
std::uint16_t resolvePath(const ParsedPath& path, ResolvedPath& out);
// Resolves a path that must name a directory (3 otherwise).
std::uint16_t resolveDirectory(const ParsedPath& path, ResolvedPath& out);

// Host path of host names below a drive root.
std::string joinHost(const std::string& root, const std::vector<std::string>& hostNames);
// A directory of a drive given by its host names below the root.
DirPlace placeOf(int drive, const std::vector<std::string>& hostNames);

} // namespace dos
