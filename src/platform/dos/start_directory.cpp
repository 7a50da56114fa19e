/*
 * Checks a requested start directory step by step and enters it only when all checks pass. Links
 * are resolved in both the directory and the drive roots before the two are compared, so a link
 * that leads out of every drive is refused.
 */
#include "platform/dos/start_directory.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

std::string realPath(const std::string& path) {
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// The added '/' keeps to whole components: root "/data" holds "/data/x" but not "/database". An
// empty root, which realPath gives on failure, holds nothing.
bool lies(const std::string& path, const std::string& root) {
    if (root.empty()) return false;
    return root == "/" || path == root || path.compare(0, root.size() + 1, root + "/") == 0;
}

bool onADrive(const std::string& path, const std::vector<DriveMapItem>& drives) {
    if (drives.empty()) return true; // C=/ holds every directory
    for (const DriveMapItem& d : drives)
        if (lies(path, realPath(d.hostDirectory))) return true;
    return false;
}

} // namespace

bool enterStartDirectory(const std::string& directory, const std::vector<DriveMapItem>& drives,
                         std::string* why) {
    const auto refuse = [&](const std::string& reason) {
        if (why) *why = directory + ": " + reason;
        return false;
    };
    if (directory.empty()) return refuse("names no directory");
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return refuse("not a directory");
    const std::string real = realPath(directory);
    if (real.empty()) return refuse(std::strerror(errno));
    if (!onADrive(real, drives)) return refuse("lies outside every drive (QOR_DRIVES)");
    // Last, so that a refusal above leaves the working directory as it was.
    if (::chdir(real.c_str()) != 0) return refuse(std::strerror(errno));
    return true;
}

} // namespace dos
