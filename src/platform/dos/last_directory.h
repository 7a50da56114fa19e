// The directory a file was last opened in, remembered by the DOS path as it
// was typed: the next file named in it ("\A\B\" and a name, as a tree search
// names one listing after another) is found by its name alone, without
// walking the path from the drive's root again, as long as every listing on
// the way is still current. Anything else takes the full resolution.
#pragma once

#include "platform/dos/paths.h"

namespace dos {

// A file found in the remembered directory.
struct FileInDirectory {
    DirCache::ListingPtr parent;
    const Entry* entry = nullptr;
    std::uint32_t parentId = 0;
};

// The entry `dosPath` names when it is a name in the remembered directory
// that is there; false when the full resolution must answer.
bool findInLastDirectory(const char* dosPath, FileInDirectory& out);
// Remembers the directory of a path that resolved to a file.
void rememberDirectory(const char* dosPath, const ResolvedPath& resolved);

} // namespace dos
