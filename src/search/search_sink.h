// What a search tells its caller as it goes, and the one thing it asks: the
// caller hands in a sink, the search calls it (in the manner of a sink of a
// search library). The sink decides what a finding means: the search itself
// shows nothing, counts nothing and ends nothing.
#pragma once

#include <cstdint>
#include <string>

// Why the tree walk leaves a directory out.
enum class DirectoryPassOver {
    TooDeep, // below the nesting limit of the request
};

class SearchSink {
  public:
    virtual ~SearchSink() = default;

    // A listing that holds the search string, by its result entry (the name
    // from the request in a flat search, the path from the drive's root in a
    // tree search).
    virtual void listingFound(const std::string& entry) = 0;
    // A listing that could not be opened for reading; `dosError` is the DOS
    // error code of the open (2 not found, 3 path not found, 4 too many open
    // files, 5 access denied, ...). The search goes on with the next listing.
    virtual void listingPassedOver(const std::string& entry, std::uint16_t dosError) = 0;
    // A directory the walk does not enter, by the path it would have had
    // ("\A\B\"). The walk goes on beside it.
    virtual void directoryPassedOver(const std::string& path, DirectoryPassOver reason) = 0;

    // Before each listing is read. In a tree walk this comes after the next
    // directory entry has been fetched, so the directory search and the
    // listing's reading never overlap.
    virtual void betweenListings() {}
    // Asked right after betweenListings: true ends the search there, with
    // what was found so far.
    virtual bool stopRequested() { return false; }
};
