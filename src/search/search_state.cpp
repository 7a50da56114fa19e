// The one instance of the search's shared state.
#include "search/search_state.h"

namespace {
SearchState state;
}

SearchState& searchState() {
    return state;
}

void resetSearchState() {
    state = SearchState{};
}
