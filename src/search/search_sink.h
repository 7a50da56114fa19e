// What a search tells its caller as it goes, and the one thing it asks: the
// caller hands in a sink, the search calls it (in the manner of a sink of a
// search library). The sink decides what a finding means: the search itself
// shows nothing, counts nothing and ends nothing.
#pragma once

#include <cstdint>
#include <string>

// Why a listing or a directory is left out of a search.
enum class PassOverCause {
    NotOpened,     // the listing cannot be opened for reading
    ReadFailed,    // reading the listing failed before a hit was found
    NotSearchable, // the directory cannot be searched (or vanished)
    PathTooLong,   // its path would not fit the 240 characters that reach DOS
};

struct PassOver {
    PassOverCause cause = PassOverCause::NotOpened;
    // The DOS error code of the call that failed; 0 for a path too long.
    std::uint16_t dosError = 0;
    // The host's words for the cause, as the DOS services give them
    // ("Permission denied", "File name too long").
    std::string hostText;
};

class SearchSink {
  public:
    virtual ~SearchSink() = default;

    // A listing that holds the search string, by its result entry (the name
    // from the request in a flat search, the path from the drive's root in a
    // tree search).
    virtual void listingFound(const std::string& entry) = 0;
    // A listing that could not be opened, or whose reading failed before a
    // hit, by its result entry. The search goes on with the next listing.
    virtual void listingPassedOver(const std::string& entry, const PassOver& why) = 0;
    // A directory the walk cannot search, by the path it has ("\A\B\"). The
    // walk goes on beside it.
    virtual void directoryPassedOver(const std::string& path, const PassOver& why) = 0;

    // Before each listing is read. In a tree walk this comes after the next
    // directory entry has been fetched, so the directory search and the
    // listing's reading never overlap.
    virtual void betweenListings() {}
    // Before each directory of a walk is searched, and every few blocks
    // while a long listing is read: where the search may be busy for long
    // without reaching a listing.
    virtual void betweenSteps() {}
    // Asked right after betweenListings and betweenSteps: true ends the
    // search there, with what was found so far (a listing being read counts
    // as not found).
    virtual bool stopRequested() { return false; }
};
