// Filling the directory, listing and drive lists of the main window.
#pragma once

// Adds the current directory's subdirectories and listings to the (empty)
// directory and listing lists: long names in long-name mode, else LB_DIR.
void fillDirectoryAndListingLists();
// Empties both lists and fills them again for the current directory.
void refillDirectoryAndListingLists();
// The drive list, once at start-up.
void fillDriveList();
