// A sink that writes down every call of a search in order, for the tests of
// the search core.
#pragma once

#include "platform/dos/testing.h"
#include "search/search_sink.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Records every call as a line: "found X", "passed over X 5 Permission
// denied" (the DOS error and the host's words), "read failed X ...", "not
// searchable X ...", "too long X ...", "between"; stops after `stopAfter`
// calls of betweenListings when set, or after `stopAtStep` calls of
// betweenSteps. `between` runs at each call of betweenListings.
class RecordingSink : public SearchSink {
  public:
    void listingFound(const std::string& entry) override { calls.push_back("found " + entry); }
    void listingPassedOver(const std::string& entry, const PassOver& why) override {
        calls.push_back(describe(why) + " " + entry + detail(why));
    }
    void directoryPassedOver(const std::string& path, const PassOver& why) override {
        calls.push_back(describe(why) + " " + path + detail(why));
    }
    void betweenListings() override {
        ++between;
        bytesAtBetween.push_back(dos::bytesReadCount());
        calls.push_back("between");
        if (atBetween) atBetween();
    }
    void betweenSteps() override {
        ++steps;
        bytesAtStep.push_back(dos::bytesReadCount());
    }
    bool stopRequested() override {
        return (stopAfter >= 0 && between >= stopAfter) || (stopAtStep >= 0 && steps >= stopAtStep);
    }

    // The calls other than "between", in order.
    std::vector<std::string> findings() const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c != "between") out.push_back(c);
        return out;
    }
    std::vector<std::string> sortedFindings() const {
        std::vector<std::string> out = findings();
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<std::string> calls;
    std::vector<std::uint64_t> bytesAtBetween;
    int between = 0;
    int stopAfter = -1;
    std::function<void()> atBetween;
    std::vector<std::uint64_t> bytesAtStep;
    int steps = 0;
    int stopAtStep = -1;

  private:
    static std::string describe(const PassOver& why) {
        switch (why.cause) {
        case PassOverCause::NotOpened: return "passed over";
        case PassOverCause::ReadFailed: return "read failed";
        case PassOverCause::NotSearchable: return "not searchable";
        case PassOverCause::PathTooLong: return "too long";
        }
        return "?";
    }
    static std::string detail(const PassOver& why) {
        return " " + std::to_string(why.dosError) + " " + why.hostText;
    }
};
