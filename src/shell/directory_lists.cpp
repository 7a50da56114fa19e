// The three directory lists of the main window.
#include "shell/directory_lists.h"

#include "platform/user/user.h"
#include "search/long_names.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <array>

namespace {

constexpr UINT directoriesOnly = DDL_EXCLUSIVE | DDL_DIRECTORY;       // 0x8010
constexpr UINT listingFiles = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM; // 0x0007

void listBoxDir(int listId, UINT attributes, const char* pattern) {
    SendDlgItemMessage(windowHandle(mainWindow::number), listId, LB_DIR, WPARAM(attributes),
                       reinterpret_cast<LPARAM>(pattern));
}

void resetList(int listId) {
    SendDlgItemMessage(windowHandle(mainWindow::number), listId, LB_RESETCONTENT, 0, 0);
}

} // namespace

void fillDirectoryAndListingLists() {
    if (shellState().longNameMode) {
        fillDirectoryList("*.*");
        fillListingList();
    } else {
        listBoxDir(mainWindow::directoryList, directoriesOnly, "*.*");
        listBoxDir(mainWindow::listingList, listingFiles, "*.lst");
    }
}

void refillDirectoryAndListingLists() {
    if (shellState().longNameMode) {
        resetList(mainWindow::directoryList);
        fillDirectoryList("*.*");
        resetList(mainWindow::listingList);
        fillListingList();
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
    DlgDirList(windowHandle(mainWindow::number), pattern.data(), mainWindow::driveList, 0,
               DDL_DRIVES);
}
