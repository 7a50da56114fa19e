// The one instance of the long-name services' state.
#include "shell/long_name_state.h"

namespace {
LongNameState state;
}

LongNameState& longNameState() {
    return state;
}

void resetLongNameState() {
    state = LongNameState{};
}
