// The search request from start to end (run by the search button and after a
// change of directory or drive while immediate search is on).
#pragma once

void runSearch();
