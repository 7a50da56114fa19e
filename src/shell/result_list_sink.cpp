#include "shell/result_list_sink.h"

#include "platform/user/user.h"
#include "services/error_report.h"
#include "services/events.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "shared/limits.h"
#include "shell/shell_state.h"

ResultListSink::ResultListSink(HWND resultList, SearchScope scope)
    : resultList_(resultList), scope_(scope) {}

// The result step: count the hit, keep the widest entry, add it to the list.
void ResultListSink::listingFound(const std::string& entry) {
    ShellState& s = shellState();
    ++s.foundCount;
    const std::string item = entry.substr(0, listTextLimit);
    const int width = textWidth(item);
    if (width > s.widestEntry) s.widestEntry = static_cast<std::int16_t>(width);
    SendMessage(resultList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// A listing that cannot be opened ends the program, whatever the DOS reason.
void ResultListSink::listingPassedOver(const std::string&, std::uint16_t) {
    reportError(errorOpenFailed);
}

// The walk cannot hold the path and find state of a directory that deep.
void ResultListSink::directoryPassedOver(const std::string&, DirectoryPassOver) {
    reportError(errorTextSpace);
}

// Keeps the windows painted between the listings of a tree search: up to
// three pending events, the event record not looked at. A flat search takes
// no events.
void ResultListSink::betweenListings() {
    if (scope_ != SearchScope::Tree) return;
    pollEvent();
    pollEvent();
    pollEvent();
}
