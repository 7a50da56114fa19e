// The search request from start to end (run by the search button and after a
// change of directory or drive while immediate search is on): read from the
// main window's controls, carried out by the search core, shown in the result
// list and the status line.
#pragma once

void runSearch();
