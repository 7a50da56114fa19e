// Waiting for the next message with a time limit, for local message loops that
// must act again after a while even when no input comes (the repeat of a held
// scroll arrow). The old controls used a system timer for this; the queue here
// has none, so such a loop waits on the queue itself.
#pragma once

#include "platform/user/user.h"

namespace user {

// Takes the next message of the thread's queue (any window, removed) into
// `msg`, waiting as GetMessage does: pending paints are presented and the caret
// blinks meanwhile. False when none came within `timeoutMs`; 0 only looks.
bool waitForMessage(MSG* msg, DWORD timeoutMs);

} // namespace user
