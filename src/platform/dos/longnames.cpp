// The long-name services: volume information (71A0h) and the short and long
// forms of a path (7160h).
#include "platform/dos/dos.h"
#include "platform/dos/paths.h"
#include "platform/dos/state.h"

#include <algorithm>
#include <cstring>

namespace dos {
namespace {

constexpr std::uint16_t kMaxPath = 260;
// A directory's path leaves room for a backslash and an 8.3 name, as the old
// platform required of directories.
constexpr std::size_t kMaxDirectoryPath = kMaxPath - 13;
// The short form of a current directory holds at most this many characters.
constexpr std::size_t kMaxCurrentShort = 63;
constexpr std::uint16_t kMaxName = 255;
constexpr std::uint16_t kCaseIsPreserved = 0x0002;
constexpr std::uint16_t ERROR_INVALID_FUNCTION = 1;
constexpr std::uint8_t kFormFull = 0;
constexpr std::uint8_t kFormShort = 1;
constexpr std::uint8_t kFormLong = 2;

Regs failure(std::uint16_t code) {
    return Regs{code, 0, 0, 0, true};
}

// The drive of a root path "c:\" (either case, either separator), or -1.
int rootDrive(const char* root) {
    if (!root || !root[0] || root[1] != ':') return -1;
    if (root[2] != '\0' && ((root[2] != '\\' && root[2] != '/') || root[3] != '\0')) return -1;
    char letter = root[0];
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? driveIndex(letter) : -1;
}

} // namespace

Regs getVolumeInformation(const char* root, char* fsName, std::uint16_t fsNameSize) {
    if (!state().longNames) return failure(ERROR_LFN_UNSUPPORTED);
    if (rootDrive(root) < 0) return failure(ERROR_INVALID_DRIVE);
    static constexpr char name[] = "VFAT";
    if (fsName && fsNameSize > 0) {
        std::size_t n = std::min<std::size_t>(sizeof name - 1, fsNameSize - 1u);
        std::memcpy(fsName, name, n);
        fsName[n] = '\0';
    }
    return Regs{0, LFN_FS_LFN_APIS | kCaseIsPreserved, kMaxName, kMaxPath, false};
}

Regs getPathName(const char* path, std::uint8_t form, std::uint8_t /*subst*/, char* result) {
    if (!state().longNames) return failure(ERROR_LFN_UNSUPPORTED);
    if (form != kFormFull && form != kFormShort && form != kFormLong)
        return failure(ERROR_INVALID_FUNCTION);
    if (!result) return failure(ERROR_PATH_NOT_FOUND);
    ParsedPath parsed;
    ResolvedPath resolved;
    if (std::uint16_t error = parsePath(path, parsed)) return failure(error);
    if (std::uint16_t error = resolvePath(parsed, resolved)) return failure(error);

    // Each step in its long form where that fits, else in its short form. A
    // file's path may hold 260 characters. A directory's holds 247 (room for
    // an 8.3 name), less what its short form may still grow by in the
    // directories below it that can be current (63 characters of short
    // names): so every directory the program can be in leaves room for each
    // of its entries. A step's form depends only on the steps before it, so a
    // directory's form is always the start of its entries' forms.
    std::string text(1, state().drives[resolved.drive].letter);
    text += ":\\";
    std::size_t shortLength = 0;
    for (std::size_t i = 0; i < resolved.steps.size(); ++i) {
        const PathStep& step = resolved.steps[i];
        if (i > 0) text += '\\';
        shortLength += (i > 0 ? 1 : 0) + step.shortName.size();
        const bool directory = i + 1 < resolved.steps.size() || resolved.isDirectory();
        const std::size_t growth =
            shortLength < kMaxCurrentShort ? kMaxCurrentShort - shortLength : 0;
        const std::size_t room = directory ? kMaxDirectoryPath - growth : kMaxPath;
        const bool fits = text.size() + step.longOem.size() <= room;
        text += form == kFormLong && fits ? step.longOem : step.shortName;
    }
    // Kept so that a directory's long form is a prefix of its entries' forms.
    if (parsed.trailingSeparator && !resolved.isRoot()) text += '\\';
    if (text.size() > kMaxPath) return failure(ERROR_PATH_NOT_FOUND);
    std::memcpy(result, text.c_str(), text.size() + 1);
    return Regs{};
}

} // namespace dos
