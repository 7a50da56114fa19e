// Esc and the close box during a tree search, which on a big tree can take
// long: Esc ends the walk with what was found so far, the close box does the
// same and then ends the program as a close request does. The main window is
// disabled meanwhile and its controls take no keys, so Esc is read from the
// key state that input leaves whichever window takes it; the close request
// comes as an event of the polls between listings. Everything else that
// arrives during the walk stays lost.
#pragma once

// At the start of a tree search: an Esc pressed before it does not count.
void forgetEarlierEscape();
// After each poll of a tree search: a close request sets the quit flag.
void noteCloseRequest();
// True once Esc was pressed or a close requested since the search began.
bool searchInterrupted();
