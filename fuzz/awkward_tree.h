// An awkward tree for the DOS name services, built once per process in the
// scratch directory: case twins, names that are not UTF-8, names with blanks,
// dots, '~' and characters DOS forbids, a deep path, links that stay inside
// the drive and links that leave it (absolute, by "..", and a chain that
// leaves in its third step). Drive C: is `drive`, D: is `second`; `outside`
// lies next to them and belongs to no drive.
//
// Every regular file has a size of its own, so a file is known by its size;
// its bytes are its path below the tree, padded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TreeFile {
    std::string bytes;
    // Its host name collides with another of its directory (one long or short
    // name for two host entries).
    bool colliding = false;
};

struct AwkwardTree {
    std::string base;                              // host path of the tree
    std::map<std::uint32_t, TreeFile> drivesFiles; // by size: the files on the drives
    std::vector<std::string> names;                // every host name used, for building paths
};

// Builds the tree on first use and maps the drives (QOR_DRIVES).
const AwkwardTree& awkwardTree();
