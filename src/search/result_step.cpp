/*
 * Cuts the entry before measuring it, so that the widest entry describes the text the list is
 * given and not the longer original.
 */
#include "search/result_step.h"

#include "platform/user/user.h"
#include "search/search_state.h"
#include "services/windows.h"

void addResult(const std::string& entry) {
    SearchState& s = searchState();
    ++s.foundCount;
    const std::string item = entry.substr(0, listTextLimit);
    const int width = textWidth(item);
    if (width > s.widestEntry) s.widestEntry = static_cast<std::int16_t>(width);
    SendMessage(s.resultList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}
