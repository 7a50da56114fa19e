#include "shell/result_list_sink.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/events.h"
#include "services/windows.h"
#include "shared/limits.h"
#include "shell/main_window.h"
#include "shell/search_interruption.h"

ResultListSink::ResultListSink(HWND resultList, HFONT listFont, SearchScope scope,
                               bool longNameMode)
    : resultList_(resultList), scope_(scope), report_(scope, longNameMode) {
    selectMeasureFont(listFont);
}

ResultListSink::~ResultListSink() {
    if (measuring_) selectMeasureFont(SYSTEM_FONT);
}

void ResultListSink::finish() {
    SendMessage(resultList_, LB_SETCURSEL, 0, 0);
    SendMessage(resultList_, LB_SETHORIZONTALEXTENT, WPARAM(widestEntry_ + extentMargin), 0);
    selectMeasureFont(SYSTEM_FONT);
    measuring_ = false;
}

// The result step: count the hit, keep the widest entry, add it to the list.
void ResultListSink::listingFound(const std::string& entry) {
    ++foundCount_;
    const std::string item = entry.substr(0, listTextLimit);
    const int width = textWidth(item);
    if (width > widestEntry_) widestEntry_ = static_cast<std::int16_t>(width);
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

bool ResultListSink::stopRequested() {
    return scope_ == SearchScope::Tree && searchInterrupted();
}
