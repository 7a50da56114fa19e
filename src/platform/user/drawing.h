// Helpers shared by the drawing calls of USER (FillRect and its kin, DrawText).
#pragma once

#include "platform/user/constants.h"
#include "platform/windef.h"

namespace user {

// The highest system colour index that a "COLOR_xxx + 1" brush argument may name.
constexpr int kLastSystemColour = COLOR_BTNHIGHLIGHT;

// True when a brush argument is a system colour given as COLOR_xxx + 1. The
// stand-in's stock objects have small handles too: a value that is a real
// (stock) brush is taken as that brush; every other value up to
// kLastSystemColour + 1, the null brush's among them, as a system colour.
bool isSystemColourBrush(HBRUSH brush);

} // namespace user
