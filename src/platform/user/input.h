// Input from the display backend turned into messages. Internal to the core.
#pragma once

#include "platform/display/display.h"
#include "platform/user/core_state.h"

namespace user {

// Turns one backend event into messages (queued input, activation, ...).
void convertEvent(const display::Event& e);
// Fetches what the backend has without waiting, until an event makes input or
// `mostEvents` were taken; skipped when the last poll was less than the
// backend's poll interval ago (unless `force`).
void pollBackend(bool force, int mostEvents = 16);
// Puts a message into the input queue, merging it with a mouse move queued before.
void queueInput(const MSG& msg);
// Key state kept from input events (GetKeyState).
void setKeyDown(int vk, bool down);
void setModifiers(bool shift, bool ctrl, bool alt);

} // namespace user
