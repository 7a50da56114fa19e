// The result step of both searches: count the hit, keep the widest entry and
// put the entry into the result list of the running search.
#pragma once

#include <string>

// The list font must be selected for measuring.
void addResult(const std::string& entry);
