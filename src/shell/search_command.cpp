// The search driver: one search request from the main window's controls to the
// filled result list, the count in the status line and the focus placed.
#include "shell/search_command.h"

#include "platform/user/user.h"
#include "search/case_fold.h"
#include "search/search.h"
#include "search/tree_walk.h"
#include "services/error_report.h"
#include "services/events.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/result_list_sink.h"
#include "shell/search_interruption.h"
#include "shell/shell_state.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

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

// Before the walk every pending event is handled; a close request among
// them ends the walk before it starts.
void drainEvents() {
    do {
        pollEvent();
        noteCloseRequest();
    } while (eventRecord().message != 0);
}

// The flat search's listings: the entries of the listing list as it shows
// them, each read through the item text buffer; one that does not fit the
// buffer is left out.
std::vector<std::string> readListingList() {
    std::vector<std::string> entries;
    const auto count =
        static_cast<int>(SendMessage(control(mainWindow::listingList), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (readItemText(mainWindow::listingList, i))
            entries.push_back(shellState().itemTextBuffer);
    return entries;
}

// The rest of the request, read as the search starts to scan.
void completeRequest(SearchRequest& request) {
    if (request.scope == SearchScope::Flat) {
        request.listings = readListingList();
        return;
    }
    const std::optional<std::string> start = treeStartPath();
    if (!start) reportError(errorCurrentDirectory);
    request.startDirectory = *start;
}

} // namespace

void runSearch() {
    ShellState& s = shellState();
    s.foundCount = 0;
    s.widestEntry = 0;
    SearchRequest request;
    request.scope = checked(mainWindow::subdirectoriesBox) ? SearchScope::Tree : SearchScope::Flat;
    const HWND results = control(mainWindow::resultList);
    SendMessage(results, LB_RESETCONTENT, 0, 0);

    request.matchCase = checked(mainWindow::matchCaseBox);
    s.searchString = getText(control(mainWindow::searchField));
    if (!request.matchCase) s.searchString = caseFold(s.searchString);
    if (s.searchString.empty()) {
        messageBox("Nach NICHTS suche ich nicht!", s.programTitle, MB_OK);
        return;
    }
    request.searchString = s.searchString;

    const HWND focused = GetFocus();
    setText(control(mainWindow::statusLine), "Bitte warten, durchsuche Dateien...");
    for (int id : lockedControls)
        disableControl(control(id));
    if (request.scope == SearchScope::Tree) {
        forgetEarlierEscape();
        drainEvents();
    }

    disableControl(windowHandle(mainWindow::number));
    {
        ResultListSink sink(results, s.listFont, request.scope, s.longNameMode);
        completeRequest(request);
        searchListings(request, sink);
        sink.finish();
        // The search's globals are the sink's answer.
        s.foundCount = sink.foundCount();
        s.widestEntry = sink.widestEntry();
    }

    enableControl(windowHandle(mainWindow::number));
    for (int id : lockedControls)
        enableControl(control(id));
    setText(control(mainWindow::statusLine), "Gefunden: " + std::to_string(s.foundCount));
    SetFocus(s.foundCount > 0 ? results : focused);
}
