// Waiting for the next message with a time limit, for the local loops of the
// controls (the repeat of a held scroll arrow). The old bar used a system
// timer; the stand-in's queue has none, so the loop waits on the queue itself.
#pragma once

#include "platform/user/user.h"

namespace user {

// Takes the next message of the thread's queue (any window, removed) into
// `msg`; false when none came within `timeoutMs`. Paints are presented and the
// caret blinks while it waits, as in GetMessage.
bool waitForMessage(MSG* msg, DWORD timeoutMs);

} // namespace user
