// LB_DIR's entries and DlgDirList, over the DOS find first/next services.
#include "platform/user/controls/dir_list.h"

#include "platform/dos/dos.h"
#include "platform/dos/transfer_area.h"
#include "platform/text/codepage.h"
#include "platform/user/user.h"

#include <array>
#include <cstring>
#include <string>

namespace user {

namespace {

constexpr UINT kFileBits = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;
constexpr UINT kTypeBits = kFileBits | DDL_DIRECTORY;
constexpr std::size_t kMaxPattern = 255;

bool isDirectory(std::uint8_t attr) {
    return (attr & dos::ATTR_DIRECTORY) != 0;
}

// Hidden and system entries count only when those bits are asked for; a
// file's read-only bit only when DDL_READONLY is (DDL_READWRITE alone means
// plain files).
bool specialBitsAsked(std::uint8_t attr, UINT types) {
    const UINT special = attr & (dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
    return (special & ~types) == 0;
}

// The entry text for a found entry, or empty when the entry is not wanted.
std::string entryFor(const std::string& name, std::uint8_t attr, UINT types, bool exclusive,
                     bool plainFiles) {
    if (isDirectory(attr)) {
        if (!(types & DDL_DIRECTORY) || name == ".") return {};
        const UINT hiddenOrSystem = attr & (dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
        if (hiddenOrSystem & ~types) return {};
        return "[" + name + "]";
    }
    if (!specialBitsAsked(attr, types)) return {};
    if (exclusive) return (attr & types & kFileBits) ? name : std::string{};
    return plainFiles ? name : std::string{};
}

LRESULT added(HWND list, const std::string& item, LRESULT last) {
    const LRESULT index =
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    return index >= 0 ? index : last;
}

// The directory part of a pattern: C:\SUB\ of C:\SUB\*.LST; empty without one.
std::string directoryPart(const std::string& pattern) {
    const std::size_t cut = pattern.find_last_of("\\/:");
    return cut == std::string::npos ? std::string{} : pattern.substr(0, cut + 1);
}

// One DOS search; each entry found that `wanted` turns into a text is added.
template <class Wanted>
LRESULT addMatches(HWND list, const std::string& pattern, std::uint16_t mask, Wanted wanted,
                   LRESULT last) {
    // A transfer area of our own while the list is filled: a search of the
    // caller's that is under way is not disturbed.
    dos::TransferArea area;
    for (dos::Regs r = dos::findFirst(pattern.c_str(), mask); !r.carry; r = dos::findNext()) {
        const std::string item = wanted(area.name(), area.attribute());
        if (!item.empty()) last = added(list, item, last);
    }
    return last;
}

LRESULT addFoundEntries(HWND list, UINT attributes, const std::string& pattern, LRESULT last) {
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    const UINT types = attributes & kTypeBits;
    // DDL_DRIVES with no file type asks for the drives only.
    const bool drivesOnly = (attributes & DDL_DRIVES) && types == 0;
    const bool plainFiles = !exclusive && !drivesOnly;
    const std::uint16_t hiddenSystem =
        static_cast<std::uint16_t>(types & (dos::ATTR_HIDDEN | dos::ATTR_SYSTEM));

    // Subdirectories come all, whatever the pattern says of the files, so that
    // a list of some files can still be walked through the directories.
    if (types & DDL_DIRECTORY) {
        last = addMatches(
            list, directoryPart(pattern) + "*.*", dos::ATTR_DIRECTORY | hiddenSystem,
            [&](const std::string& name, std::uint8_t attr) {
                return isDirectory(attr) ? entryFor(name, attr, types, exclusive, plainFiles)
                                         : std::string{};
            },
            last);
    }
    if (plainFiles || (types & kFileBits)) {
        last = addMatches(
            list, pattern, hiddenSystem,
            [&](const std::string& name, std::uint8_t attr) {
                return isDirectory(attr) ? std::string{}
                                         : entryFor(name, attr, types, exclusive, plainFiles);
            },
            last);
    }
    return last;
}

LRESULT addDrives(HWND list, LRESULT last) {
    for (const char letter : dos::driveLetters()) {
        const char lower = static_cast<char>(text::ansiLower(static_cast<unsigned char>(letter)));
        last = added(list, std::string("[-") + lower + "-]", last);
    }
    return last;
}

bool hasWildcards(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

bool namesDirectory(const std::string& path) {
    dos::TransferArea area;
    const dos::Regs r =
        dos::findFirst(path.c_str(), dos::ATTR_DIRECTORY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM);
    return !r.carry && isDirectory(area.attribute());
}

// Makes `dir` ("D:", "D:\SUB\", "\SUB\", "SUB\", "..\") the current drive and
// directory. On failure the drive is put back and nothing has changed.
bool changeTo(const std::string& dir) {
    std::string rest = dir;
    const std::uint8_t previousDrive = static_cast<std::uint8_t>(dos::getCurrentDrive().ax & 0xFF);
    if (rest.size() >= 2 && rest[1] == ':') {
        const unsigned char letter = text::ansiUpper(static_cast<unsigned char>(rest[0]));
        if (letter < 'A' || letter > 'Z') return false;
        dos::selectDisk(static_cast<std::uint8_t>(letter - 'A'));
        if ((dos::getCurrentDrive().ax & 0xFF) != letter - 'A') return false;
        rest.erase(0, 2);
    }
    // A trailing separator goes, except on the root itself.
    if (rest.size() > 1 && (rest.back() == '\\' || rest.back() == '/')) rest.pop_back();
    if (rest.empty() || !dos::changeDirectory(rest.c_str()).carry) return true;
    dos::selectDisk(previousDrive);
    return false;
}

// The current drive and directory as the old list's path text showed it:
// lower case, "c:\projekt".
std::string currentPathText() {
    const int drive = dos::getCurrentDrive().ax & 0xFF;
    std::array<char, 261> dir{};
    dos::getCurrentDirectory(0, dir.data());
    dir.back() = '\0';
    std::string path;
    path += static_cast<char>('a' + drive);
    path += ":\\";
    for (const char* p = dir.data(); *p; ++p) {
        const unsigned char ansi = text::oemToAnsi(static_cast<unsigned char>(*p));
        path += static_cast<char>(text::ansiLower(ansi));
    }
    return path;
}

} // namespace

LRESULT addDirectoryItems(HWND list, UINT attributes, const char* pattern) {
    std::string files =
        pattern ? std::string(pattern, strnlen(pattern, kMaxPattern)) : std::string{};
    if (files.empty()) files = "*.*";
    LRESULT last = addFoundEntries(list, attributes, files, LB_ERR);
    if (attributes & DDL_DRIVES) last = addDrives(list, last);
    return last;
}

} // namespace user

int DlgDirList(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT fileType) {
    const std::size_t given = pathSpec ? strnlen(pathSpec, user::kMaxPattern) : 0;
    std::string pattern = given ? std::string(pathSpec, given) : std::string("*.*");
    // The pattern's directory part becomes the current directory, as the old call did.
    const std::size_t cut = pattern.find_last_of("\\/:");
    std::string dir = cut == std::string::npos ? std::string{} : pattern.substr(0, cut + 1);
    std::string file = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    if (!user::hasWildcards(file) && !file.empty() && user::namesDirectory(pattern)) {
        dir = pattern;
        file.clear();
    }
    if (file.empty()) file = "*.*";
    if (!dir.empty()) {
        if (!user::changeTo(dir)) return FALSE;
        // The caller's buffer gets the file part back, but never more than it held.
        if (pathSpec && file.size() <= given) std::memcpy(pathSpec, file.c_str(), file.size() + 1);
    }
    if (listId != 0) {
        const HWND list = GetDlgItem(dialog, listId);
        if (!list) return FALSE;
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        user::addDirectoryItems(list, fileType, file.c_str());
    }
    if (staticId != 0) SetDlgItemText(dialog, staticId, user::currentPathText().c_str());
    return TRUE;
}
