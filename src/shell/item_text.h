// Reading a list item of the main window through the item text buffer.
#pragma once

#include <string>

// The item buffer holds this many characters.
constexpr int itemTextSize = 255;

// Reads the text of item `index` of the main window's list `listId` into the
// item text buffer of the shell state and returns it. An index that is not an
// item (LB_ERR) gives false and leaves the buffer as blanks. An item longer than
// the buffer is cut to its first 255 characters instead of overrunning it.
bool readItemText(int listId, int index);

// The selected item's index of the main window's list `listId`, or -1.
int selectedItem(int listId);
