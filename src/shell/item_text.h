// Reading a list item of the main window through the item text buffer.
#pragma once
#include "shared/limits.h"

#include <string>

// Reads the text of item `index` of the main window's list `listId` into the
// item text buffer of the shell state (255 blanks before the read). False, with
// the buffer left blank, when there is no such item or when the item does not
// fit the buffer with its NUL (255 characters or more, possible with long
// names): such an item is skipped like a missing selection, because a cut name
// would name another file or directory.
bool readItemText(int listId, int index);

// The selected item's index of the main window's list `listId`, or -1.
int selectedItem(int listId);
