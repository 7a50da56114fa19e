// The shell's sink of a search: each hit goes into the result list with its
// width, the windows are kept alive between the listings, the directories
// and the blocks of a long listing of a tree search (Esc or the close box end
// the walk there), and what the search passes over
// is told on standard error while the search goes on.
#pragma once

#include "platform/windef.h"
#include "search/search.h"
#include "shell/pass_over_report.h"

class ResultListSink : public SearchSink {
  public:
    // `resultList` is filled; the list font must be selected for measuring.
    ResultListSink(HWND resultList, SearchScope scope, bool longNameMode);

    void listingFound(const std::string& entry) override;
    void listingPassedOver(const std::string& entry, const PassOver& why) override;
    void directoryPassedOver(const std::string& path, const PassOver& why) override;
    void betweenListings() override;
    void betweenSteps() override;
    bool stopRequested() override;

  private:
    HWND resultList_;
    SearchScope scope_;
    PassOverReport report_;
};
