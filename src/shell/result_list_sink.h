// The shell's sink of a search: each hit goes into the result list with its
// width, the windows are kept alive between the listings of a tree search
// (Esc or the close box end the walk there), and what the search passes over
// is told on standard error while the search goes on. The sink owns what a
// search leaves: the found count and the widest entry, the list font selected
// for measuring while it lives, and the decision to stop.
#pragma once

#include "platform/windef.h"
#include "search/search.h"
#include "shell/pass_over_report.h"

#include <cstdint>

class ResultListSink : public SearchSink {
  public:
    // Fills `resultList`, which the caller has emptied; selects `listFont` for
    // measuring until finish() or the sink's end.
    ResultListSink(HWND resultList, HFONT listFont, SearchScope scope, bool longNameMode);
    ~ResultListSink() override;
    ResultListSink(const ResultListSink&) = delete;
    ResultListSink& operator=(const ResultListSink&) = delete;

    // The end of the result list: its first entry selected, its horizontal
    // extent the widest entry and the margin, the system font back for
    // measuring.
    void finish();
    // Listings put into the result list, and the widest of their entries in
    // pixels of the list font.
    int foundCount() const { return foundCount_; }
    std::int16_t widestEntry() const { return widestEntry_; }

    void listingFound(const std::string& entry) override;
    void listingPassedOver(const std::string& entry, const PassOver& why) override;
    void directoryPassedOver(const std::string& path, const PassOver& why) override;
    void betweenListings() override;
    bool stopRequested() override;

  private:
    HWND resultList_;
    SearchScope scope_;
    PassOverReport report_;
    int foundCount_ = 0;
    std::int16_t widestEntry_ = 0;
    bool measuring_ = true;
};
