#include "shell/result_list_sink.h"

#include "platform/user/user.h"
#include "services/events.h"
#include "services/windows.h"
#include "shared/limits.h"
#include "shell/search_interruption.h"
#include "shell/shell_state.h"

ResultListSink::ResultListSink(HWND resultList, SearchScope scope, bool longNameMode)
    : resultList_(resultList), scope_(scope), report_(scope, longNameMode) {}

// The result step: count the hit, keep the widest entry, add it to the list.
void ResultListSink::listingFound(const std::string& entry) {
    ShellState& s = shellState();
    ++s.foundCount;
    const std::string item = entry.substr(0, listTextLimit);
    const int width = textWidth(item);
    if (width > s.widestEntry) s.widestEntry = static_cast<std::int16_t>(width);
    SendMessage(resultList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// A listing that cannot be opened or read is left out; the count shows the
// listings found.
void ResultListSink::listingPassedOver(const std::string& entry, const PassOver& why) {
    report_.listing(entry, why);
}

void ResultListSink::directoryPassedOver(const std::string& path, const PassOver& why) {
    report_.directory(path, why);
}

// Keeps the windows painted between the listings of a tree search: up to
// three pending events, each looked at only for a close request. A flat
// search takes no events.
void ResultListSink::betweenListings() {
    if (scope_ != SearchScope::Tree) return;
    for (int i = 0; i < 3; ++i) {
        pollEvent();
        noteCloseRequest();
    }
}

// Between directories and inside a long listing the same: a walk of many
// empty directories or one huge listing stays painted and hears Esc. A poll
// of a queue that holds nothing costs little; the platform asks the screen
// only every few milliseconds.
void ResultListSink::betweenSteps() {
    betweenListings();
}

bool ResultListSink::stopRequested() {
    return scope_ == SearchScope::Tree && searchInterrupted();
}
