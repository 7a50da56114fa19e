// The entries of the directory list and of the listing list in long-name
// mode: the subdirectories and listings of the current directory by their
// long names, plain 8.3 names in lower case.
#pragma once

#include <functional>
#include <string>

enum class NameList {
    Directories, // "[..]" (not at a drive's root), then "[" + name + "]" for each subdirectory
    Listings,    // the name of each file
};

// Takes each entry in the order the list gets it; `measured` is false for
// "[..]", which does not count for the list's extent.
using ListEntryTaker = std::function<void(const std::string& entry, bool measured)>;

// Lists the entries of the current directory that `mask` finds for one list
// ("*.*" for the directories, "*.LST" for the listings). False, with nothing
// listed, when the current directory cannot be read. Uses the current drive
// and directory and changes neither.
bool listLongNames(NameList list, const char* mask, const ListEntryTaker& take);
