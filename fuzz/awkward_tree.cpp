/*
 * Lays out a tree of directories, files and links on the host and returns a record of it.
 * awkwardTree() runs build() on its first call; build() walks the name tables, creating each
 * file's parent directories before the file, and adds the links last. A single running size ties
 * the steps together: it pads each file and is also its key in drivesFiles. The path components
 * collected on the way become the names list.
 */
#include "awkward_tree.h"

#include "scratch.h"

#include <set>

namespace {

// A level of the deep path: long enough that ten of them pass 260 characters.
std::string level(int n) {
    return "level " + std::to_string(n) + " of a deep tree";
}

std::string deepPath(int levels) {
    std::string path = "deep";
    for (int n = 1; n <= levels; ++n)
        path += "/" + level(n);
    return path;
}

// Paths below drive/; '/' makes a directory, while a backslash stays part of the name. The order
// fixes the sizes: README.LST gets 600 bytes, readme.lst 607.
const char* const driveFiles[] = {
    "README.LST",
    "readme.lst",
    "ReadMe.Lst",
    "\xe4rger.lst", // Latin-1
    "\xc3\x84rger2.lst",
    "\xc3\x84RGER3.LST", // a valid 8.3 name in OEM
    "\xff\xfe.lst",
    "\xe2\x82\xacuro.lst", // no OEM form for the euro sign
    "\xe6\x97\xa5\xe6\x9c\xac.lst",
    "e\xcc\x81.lst",
    "name with blanks.lst",
    " leading blank.lst",
    "trailing dot.",
    "many...dots.lst",
    ".hidden.lst",
    "~tilde.lst",
    "tilde~1.lst",
    "PROJEK~1.LST",
    "projekt datei.lst",
    "x.y.z.lst",
    "NOEXT",
    "verylongfilename.listing",
    "semi;colon.lst",
    "plus+sign.lst",
    "[brackets].lst",
    "a:b.lst",
    "what?.lst",
    "star*.lst",
    "back\\slash.lst",
    "tab\tname.lst",
    "\x01ctl.lst",
    "Sub Dir/inner.lst",
    "Sub Dir/Inner.LST",
    "SUB/one.lst",
    "sub/two.lst",
};

// Host names that give one DOS name for two entries.
const char* const collidingFiles[] = {
    "twins/\xe2\x82\xac.LST", "twins/\xe2\x82\xac~1.LST",
    "twins/back\\slash.lst",  "twins/back_slash.lst",
    "twins/\xe4rger.lst",     "twins/\xc3\xa4rger.lst",
    "twins/\xe2\x82\xac.lst", "twins/_.lst",
};

// These paths start at the tree's base, not at drive/.
const char* const otherFiles[] = {
    "second/D FILE.LST",
    "second/sub/inner.lst",
    "outside/OUT.LST",
    "outside/inner/deep.lst",
};

// name -> target, below drive/.
const char* const links[][2] = {
    {"same.lst", "README.LST"},
    {"indir", "Sub Dir"},
    {"deeplink", "deep/level 1 of a deep tree/level 2 of a deep tree"},
    {"Sub Dir/back", ".."},
    {"up", ".."},
    {"outrel", "../outside"},
    {"outfile.lst", "../outside/OUT.LST"},
    {"chain1", "chain2"},
    {"chain2", "Sub Dir/chain3"},
    {"Sub Dir/chain3", "../../outside"},
    {"loop", "loop"},
    {"broken.lst", "nowhere.lst"},
};

void addNames(std::set<std::string>& names, const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        // The last component has no slash after it; taking the end of the path instead also ends
        // the loop, as start then passes size().
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) names.insert(path.substr(start, slash - start));
        start = slash + 1;
    }
}

// Goes from the outermost directory inwards and leaves out the last component: "drive/Sub
// Dir/inner.lst" makes drive, then drive/Sub Dir.
void makeParents(const std::string& base, const std::string& relative) {
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1))
        scratch::makeDir(base + "/" + relative.substr(0, slash));
}

AwkwardTree build() {
    AwkwardTree tree;
    tree.base = scratch::path("tree");
    scratch::makeDir(tree.base);
    std::set<std::string> names;
    std::uint32_t size = 600;

    auto addFile = [&](const std::string& relative, bool onDrive, bool colliding) {
        makeParents(tree.base, relative);
        std::string bytes = relative + "\n";
        // resize() would also cut, so the starting size must exceed the longest path plus its
        // newline; the deepest one here needs 257 bytes.
        bytes.resize(size, '.');
        scratch::writeFile(tree.base + "/" + relative, bytes);
        if (onDrive) tree.drivesFiles[size] = TreeFile{bytes, colliding};
        addNames(names, relative);
        // Grows for files outside the drives too, so a file reached through a link that leaves the
        // drive has a size not found in drivesFiles.
        size += 7;
    };
    for (const char* f : driveFiles)
        addFile(std::string("drive/") + f, true, false);
    for (const char* f : collidingFiles)
        addFile(std::string("drive/") + f, true, true);
    for (int levels : {1, 3, 6, 10})
        addFile("drive/" + deepPath(levels) + "/file at " + std::to_string(levels) + ".lst", true,
                false);
    for (const char* f : otherFiles) {
        const std::string relative = f;
        addFile(relative, relative.rfind("second/", 0) == 0, false);
    }

    for (const auto& link : links) {
        // The relative targets count from the link's own directory. "Sub Dir/back" needs its
        // directory to exist, which the file loops have seen to.
        scratch::makeLink(link[1], tree.base + "/drive/" + link[0]);
        addNames(names, link[0]);
    }
    scratch::makeLink(tree.base + "/outside", tree.base + "/drive/outabs");
    names.insert("outabs");

    scratch::setEnv("QOR_DRIVES", "C=" + tree.base + "/drive,D=" + tree.base + "/second");
    // The set gives sorted names without duplicates, so an index picks the same name in every run
    // until a table changes.
    tree.names.assign(names.begin(), names.end());
    return tree;
}

} // namespace

const AwkwardTree& awkwardTree() {
    static const AwkwardTree tree = build();
    return tree;
}
