// The shell's sink of a search: each hit goes into the result list with its
// width, the windows are kept alive between the listings of a tree search, and
// what the search passes over ends the program in the run-time error report.
#pragma once

#include "platform/windef.h"
#include "search/search.h"

class ResultListSink : public SearchSink {
  public:
    // `resultList` is filled; the list font must be selected for measuring.
    ResultListSink(HWND resultList, SearchScope scope);

    void listingFound(const std::string& entry) override;
    void listingPassedOver(const std::string& entry, std::uint16_t dosError) override;
    void directoryPassedOver(const std::string& path, DirectoryPassOver reason) override;
    void betweenListings() override;

  private:
    HWND resultList_;
    SearchScope scope_;
};
