// The three directory lists of the main window.
#include "shell/directory_lists.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "shell/long_name_lists.h"
#include "services/error_report.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "shared/limits.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <algorithm>
#include <array>

namespace {

// DDL_EXCLUSIVE keeps ordinary files out; with DDL_DIRECTORY alone they would be listed among the
// directories.
constexpr UINT directoriesOnly = DDL_EXCLUSIVE | DDL_DIRECTORY;       // 0x8010
// Without DDL_EXCLUSIVE these bits add to the ordinary files, so read-only, hidden and system
// listings appear beside them.
constexpr UINT listingFiles = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM; // 0x0007

// LB_DIR appends to what the list already holds, so a refill has to call resetList first. The
// pattern has no path and is therefore matched in the current directory.
void listBoxDir(int listId, UINT attributes, const char* pattern) {
    SendDlgItemMessage(windowHandle(mainWindow::number), listId, LB_DIR, WPARAM(attributes),
                       reinterpret_cast<LPARAM>(pattern));
}

void resetList(int listId) {
    SendDlgItemMessage(windowHandle(mainWindow::number), listId, LB_RESETCONTENT, 0, 0);
}

// The long-name fill of one list: each entry added as it comes, the widest
// measured one giving the list's horizontal extent.
void fillLongNameList(int listId, NameList which, const char* mask) {
    const HWND list = controlHandle(mainWindow::number, listId);
    int widest = 0;
    // Has to come before the first textWidth call, since the extent is meant in pixels of the list
    // font; the system font is selected again after the last entry.
    selectMeasureFont(shellState().listFont);
    const bool listed = listLongNames(which, mask, [&](const std::string& entry, bool measured) {
        // Cut before it is measured and added, so the width belongs to the text the list really
        // gets.
        const std::string item = entry.substr(0, listTextLimit);
        // "[..]" arrives with measured false and is added without a width.
        if (measured) widest = std::max(widest, textWidth(item));
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    });
    if (!listed) reportError(errorCurrentDirectory);
    selectMeasureFont(SYSTEM_FONT);
    // Set at every fill, so a refill with shorter names also shrinks the scroll range. A widest
    // entry of 120 pixels gives 130; a list without measured entries gets the bare margin of 10.
    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(widest + extentMargin), 0);
}

} // namespace

// Appends without clearing, so calling it on filled lists would double their entries;
// refillDirectoryAndListingLists is the one for that case.
void fillDirectoryAndListingLists() {
    if (shellState().longNameMode) {
        fillLongNameList(mainWindow::directoryList, NameList::Directories, "*.*");
        fillLongNameList(mainWindow::listingList, NameList::Listings, "*.LST");
    } else {
        listBoxDir(mainWindow::directoryList, directoriesOnly, "*.*");
        listBoxDir(mainWindow::listingList, listingFiles, "*.lst");
    }
}

// Each list is emptied right before its own fill. The drive list is left alone, as a change of
// directory or drive does not alter it.
void refillDirectoryAndListingLists() {
    if (shellState().longNameMode) {
        resetList(mainWindow::directoryList);
        fillLongNameList(mainWindow::directoryList, NameList::Directories, "*.*");
        resetList(mainWindow::listingList);
        fillLongNameList(mainWindow::listingList, NameList::Listings, "*.LST");
    } else {
        resetList(mainWindow::directoryList);
        listBoxDir(mainWindow::directoryList, directoriesOnly, "*.*");
        resetList(mainWindow::listingList);
        listBoxDir(mainWindow::listingList, listingFiles, "*.lst");
    }
}

void fillDriveList() {
    // DlgDirList may write into its pattern, so it gets a buffer of its own.
    std::array<char, 8> pattern = {'*', '.', '*', '\0'};
    // The 0 stands where the id of a static control for the current path could go; no control is
    // updated with it.
    DlgDirList(windowHandle(mainWindow::number), pattern.data(), mainWindow::driveList, 0,
               DDL_DRIVES);
}
