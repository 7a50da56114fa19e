// The search driver: one search request from the main window's controls to the
// filled result list, the count in the status line and the focus placed.
#include "search/search.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "search/case_fold.h"
#include "search/listing_scan.h"
#include "search/result_step.h"
#include "search/search_state.h"
#include "search/tree_walk.h"
#include "services/events.h"
#include "services/windows.h"
#include "shell/file_exists.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <array>
#include <string>

namespace {

constexpr int extentMargin = 10;

// Disabled during a search in this order, enabled again in the same order.
constexpr std::array<int, 9> lockedControls = {
    mainWindow::searchButton, mainWindow::quitButton,    mainWindow::viewButton,
    mainWindow::listingList,  mainWindow::directoryList, mainWindow::driveList,
    mainWindow::resultList,   mainWindow::infoButton,    mainWindow::launchButton,
};

HWND control(int id) {
    return controlHandle(mainWindow::number, id);
}

bool checked(int id) {
    return getCheck(mainWindow::number, id) == 1;
}

void drainEvents() {
    do {
        pollEvent();
    } while (eventRecord().message != 0);
}

void flatSearch() {
    const SearchState& s = searchState();
    const HWND listings = control(mainWindow::listingList);
    const auto count = static_cast<int>(SendMessage(listings, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (!readItemText(mainWindow::listingList, i)) continue;
        const std::string entry = shellState().itemTextBuffer;
        if (!fileExists(entry)) continue;
        if (scanListing(entry, s.searchString, s.matchCase)) addResult(entry);
    }
}

} // namespace

void runSearch() {
    SearchState& s = searchState();
    s.foundCount = 0;
    s.widestEntry = 0;
    const bool treeSearch = checked(mainWindow::subdirectoriesBox);
    s.resultList = control(mainWindow::resultList);
    SendMessage(s.resultList, LB_RESETCONTENT, 0, 0);

    s.matchCase = checked(mainWindow::matchCaseBox);
    s.searchString = getText(control(mainWindow::searchField));
    if (!s.matchCase) s.searchString = caseFold(s.searchString);
    if (s.searchString.empty()) {
        messageBox("Nach NICHTS suche ich nicht!", shellState().programTitle, MB_OK);
        return;
    }

    const HWND focused = GetFocus();
    setText(control(mainWindow::statusLine), "Bitte warten, durchsuche Dateien...");
    for (int id : lockedControls)
        disableControl(control(id));
    if (treeSearch) drainEvents();

    disableControl(windowHandle(mainWindow::number));
    selectMeasureFont(shellState().listFont);
    if (treeSearch)
        treeWalk();
    else
        flatSearch();

    SendMessage(s.resultList, LB_SETCURSEL, 0, 0);
    SendMessage(s.resultList, LB_SETHORIZONTALEXTENT, WPARAM(s.widestEntry + extentMargin), 0);
    selectMeasureFont(SYSTEM_FONT);

    enableControl(windowHandle(mainWindow::number));
    for (int id : lockedControls)
        enableControl(control(id));
    setText(control(mainWindow::statusLine), "Gefunden: " + std::to_string(s.foundCount));
    SetFocus(s.foundCount > 0 ? s.resultList : focused);
}
