// Helpers shared by the drawing calls of USER (FillRect and its kin, DrawText).
#pragma once

#include "platform/user/constants.h"
#include "platform/windef.h"

namespace user {

// The highest system colour index that a "COLOR_xxx + 1" brush argument may name.
constexpr int kLastSystemColour = COLOR_BTNHIGHLIGHT;

// True when a brush argument is a system colour given as COLOR_xxx + 1: a value
// from 1 to kLastSystemColour + 1 that is not itself a brush handle.
bool isSystemColourBrush(HBRUSH brush);

} // namespace user
