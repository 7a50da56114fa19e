// The long-name fill of the directory list and the listing list: the entries
// of the current directory by their long names, plain 8.3 names in lower case.
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "search/case_fold.h"
#include "search/find_buffer.h"
#include "search/line_reader.h"
#include "search/long_names.h"
#include "services/error_report.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "shared/limits.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <algorithm>
#include <array>

namespace {

constexpr int extentMargin = 10;
constexpr std::uint8_t findDirectories =
    dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM | dos::ATTR_DIRECTORY; // 0x17
constexpr std::uint8_t findListings = dos::ATTR_READONLY | dos::ATTR_HIDDEN | dos::ATTR_SYSTEM; // 7

struct FillKind {
    int listId;
    const char* mask;
    std::uint8_t attributes;
    bool directories; // directory entries in brackets, with [..]; else files only
};

// "C:\PROJEKT\LISTINGS\" in short names, "C:\\" at a drive's root.
std::string currentPathText() {
    // The low byte counts drives from 0, so 2 gives 'C'.
    const auto drive = static_cast<char>('A' + (dos::getCurrentDrive().ax & 0xFF));
    std::array<char, 68> directory{};
    if (dos::getCurrentDirectory(0, directory.data()).carry) reportError(errorCurrentDirectory);
    return std::string(1, drive) + ":\\" + directory.data() + "\\";
}

// At a drive's root DOS reports an empty directory, so currentPathText puts its two backslashes
// side by side; no other directory ends that way.
bool atRoot(const std::string& pathText) {
    return pathText.size() >= 2 && pathText.compare(pathText.size() - 2, 2, "\\\\") == 0;
}

void addItem(HWND list, const std::string& text) {
    const std::string item = text.substr(0, listTextLimit);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// Takes the directory part off the long path by length. With pathText "C:\PROJEKT\" (11
// characters), "C:\PROJEKT\README.LST" leaves "README.LST"; if that equals the short name it is
// shown as "readme.lst". At the root pathText has a doubled backslash, so the cut is 3, just past
// "C:\".
std::string displayName(const std::string& shortName, const std::string& pathText, bool root) {
    const std::string answer = longPath(shortName);
    const std::size_t cut = root ? 3 : pathText.size();
    const std::string name = cut < answer.size() ? answer.substr(cut) : std::string();
    return name == shortName ? lowerFold(name) : name;
}

void fill(const FillKind& kind) {
    std::string pathText = currentPathText();
    const bool root = atRoot(pathText);
    const HWND list = controlHandle(mainWindow::number, kind.listId);
    // Must outlive the loop: findNext carries on from the search state that findFirst left in this
    // buffer.
    FindBuffer buffer;
    selectMeasureFont(shellState().listFont);
    int widest = 0;

    if (!root) {
        // displayName cuts by this length, so it has to be the long form. Cutting
        // "C:\Projektlisten\A.LST" by the 12 characters of "C:\PROJEK~1\" would leave
        // "sten\A.LST".
        if (longPath(pathText) != pathText) pathText = longPath(pathText);
        if (kind.directories) addItem(list, "[..]");
    }
    const std::string pattern = std::string(kind.mask).substr(0, pathLimit);
    for (dos::Regs r = dos::findFirst(pattern.c_str(), kind.attributes); !r.carry;
         r = dos::findNext()) {
        const bool isDirectory = (buffer.attribute() & dos::ATTR_DIRECTORY) != 0;
        // A DOS find with the directory attribute returns ordinary files as well, so they are
        // dropped here.
        if (isDirectory != kind.directories) continue;
        const std::string shortName = buffer.name();
        if (shortName == "." || shortName == "..") continue;
        const std::string name = displayName(shortName, pathText, root);
        const std::string entry = kind.directories ? "[" + name + "]" : name;
        // Measured with the same cut as addItem makes, so the width is that of the text really
        // shown.
        widest = std::max(widest, textWidth(entry.substr(0, listTextLimit)));
        addItem(list, entry);
    }
    selectMeasureFont(SYSTEM_FONT);
    // Sent even when nothing was found (extent 10), so that the scroll range of an earlier, wider
    // fill does not stay.
    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(widest + extentMargin), 0);
}

} // namespace

void fillDirectoryList(const char* mask) {
    fill({mainWindow::directoryList, mask, findDirectories, true});
}

void fillListingList() {
    fill({mainWindow::listingList, "*.LST", findListings, false});
}
