// Search, quit, view, change directory and change drive.
#include "shell/command_handlers.h"

#include "platform/dos/dos.h"
#include "platform/user/user.h"
#include "search/file_exists.h"
#include "shell/long_names.h"
#include "services/error_report.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "shared/limits.h"
#include "shell/directory_lists.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/search_command.h"
#include "shell/shell_state.h"
#include "viewer/viewer.h"

namespace {

// Strips blanks only, so a tab at either end stays. A text of nothing but blanks gives an empty
// string, which spares the second search a failure case.
std::string trimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Shared tail of changeDirectory and changeDrive. It has to run after the lists are refilled, so
// that a flat search sees the listings of the new place and not those of the old one.
void searchAgainIfImmediate() {
    if (getCheck(mainWindow::number, mainWindow::immediateSearchBox) == 1) runSearch();
}

} // namespace

void startSearch() {
    runSearch();
}

// Sets the flag and nothing more; no window is closed here.
void quit() {
    shellState().quitFlag = true;
}

void viewSelectedResult() {
    const int index = selectedItem(mainWindow::resultList);
    if (index < 0) return;
    if (!readItemText(mainWindow::resultList, index)) return;
    ShellState& state = shellState();
    // Copied, because readItemText overwrites the shared item buffer with blanks at its next call.
    // The copy is made before the file check, so currentListing names the chosen item even when no
    // view opens.
    state.currentListing = state.itemTextBuffer;
    if (!fileExists(state.currentListing)) return;
    ListingView view;
    view.listing = state.currentListing;
    view.searchString = state.searchString;
    view.programTitle = state.programTitle;
    // The viewer reads the box afresh at every find.
    view.matchCase = [] { return getCheck(mainWindow::number, mainWindow::matchCaseBox) == 1; };
    showListing(view);
}

void changeDirectory() {
    const int index = selectedItem(mainWindow::directoryList);
    if (index < 0) return;
    if (!readItemText(mainWindow::directoryList, index)) return;
    // A reference into the shared buffer, so the name is cut out before anything else can read
    // another item. "[..]" gives "..", so going up a level takes the same way as entering a
    // subdirectory.
    const std::string& item = shellState().itemTextBuffer;
    // "[NAME]": the brackets dropped, blanks at both ends removed.
    const std::string name = item.size() >= 2 ? trimBlanks(item.substr(1, item.size() - 2)) : "";
    // The list shows long names in ANSI in long-name mode, while the DOS call below gets the short
    // OEM form.
    std::string path = shellState().longNameMode ? shortPath(name) : name;
    if (path.size() > pathLimit) path.resize(pathLimit);
    // An empty path (a failed short-name conversion) cannot be entered.
    if (path.empty()) reportError(errorFromDos(dos::ERROR_PATH_NOT_FOUND));
    const dos::Regs r = dos::changeDirectory(path.c_str());
    if (r.carry) reportError(errorFromDos(r.ax));
    refillDirectoryAndListingLists();
    searchAgainIfImmediate();
}

void changeDrive() {
    const int index = selectedItem(mainWindow::driveList);
    if (index < 0) return;
    if (!readItemText(mainWindow::driveList, index)) return;
    const std::string& item = shellState().itemTextBuffer;
    // "[-c-]": the letter is the third character.
    if (item.size() < 3 || item[2] == ' ') return;
    // The unsigned cast keeps a letter above 0x7F from turning negative before the arithmetic.
    const unsigned code = static_cast<unsigned char>(item[2]);
    // Maps both letter cases to a drive number counted from A = 0: 'c' is 0x63, less one 0x62, and
    // the low five bits give 2; 'C' is 0x43 and gives 2 as well.
    dos::selectDisk(std::uint8_t((code - 1) & 31));
    refillDirectoryAndListingLists();
    searchAgainIfImmediate();
}
