// The caret's blinking, driven by the waits of GetMessage. Internal to the core.
#pragma once

#include "platform/user/core_state.h"

namespace user {

// The caret's rectangle in `top`'s surface when it is drawn there now.
bool caretRectOnSurface(Window* top, RECT* r);
// Milliseconds until the next blink (-1: the caret does not blink now).
int caretWaitMs();
// Toggles the caret when its time has come; the window is presented again.
void caretTick();
// A window that goes away takes its caret with it.
void dropCaretOf(HWND hwnd);

} // namespace user
