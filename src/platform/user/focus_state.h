// Focus and activation helpers of the core. Internal.
#pragma once

#include "platform/user/core_state.h"

namespace user {

// Before `hwnd` is hidden or destroyed: the focus, the capture and the
// activation leave it and its descendants.
void moveFocusOff(HWND hwnd);
// Activates `hwnd` (a top-level window) with the given WA_ state.
void activate(HWND hwnd, WORD how);
// Another top-level window becomes active when `leaving` stops being so.
void activateNext(HWND leaving);
// Takes the activation from a top-level window without activating another.
void deactivate(HWND leaving);
// The focus goes back to the control the top-level window had last; false when
// there is none to give it to.
bool restoreLastFocus(HWND topLevel);
// First visible, enabled WS_TABSTOP child of a dialog, or 0.
HWND firstTabStop(HWND dialog);

} // namespace user
