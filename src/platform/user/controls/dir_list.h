// The directory lists of LB_DIR and DlgDirList over the DOS services:
// subdirectories as [NAME], the parent as [..] (never at a root), drives as
// [-c-], files by the short names DOS gives them.
#pragma once

#include "platform/windef.h"

namespace user {

// Adds to `list` (with LB_ADDSTRING, so its sort applies) the entries that
// `attributes` (DDL_ flags) asks for and `pattern` matches. Returns the index
// of the last entry added, LB_ERR when none was added.
LRESULT addDirectoryItems(HWND list, UINT attributes, const char* pattern);

} // namespace user
