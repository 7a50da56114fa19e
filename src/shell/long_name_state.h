// The long-name services' shared state: one instance for the whole run, owned
// here.
#pragma once

#include "platform/kernel/dos3_call.h"

#include <cstdint>

struct LongNameState {
    // The record of every long-name call, and the length of the path buffers
    // of the two path queries (the volume's maximum path length less one).
    DosCallRecord dosCall;
    std::uint16_t pathBufferLength = 0;
};

LongNameState& longNameState();
// Back to the state before the first long-name call; for tests and start-up.
void resetLongNameState();
