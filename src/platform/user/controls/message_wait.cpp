// Built on the window core's own input pump (the same steps as GetMessage's
// wait), with a deadline in the backend's clock.
#include "platform/user/controls/message_wait.h"

#include "platform/display/display.h"
#include "platform/user/caret_state.h"
#include "platform/user/input.h"

#include <cstdint>

namespace user {

bool waitForMessage(MSG* msg, DWORD timeoutMs) {
    const DWORD deadline = GetTickCount() + timeoutMs;
    for (;;) {
        if (PeekMessage(msg, 0, 0, 0, PM_REMOVE)) return true;
        const std::int32_t left = static_cast<std::int32_t>(deadline - GetTickCount());
        if (left <= 0) return false;
        int wait = left;
        const int caret = caretWaitMs();
        if (caret >= 0 && caret < wait) wait = caret;
        if (const auto event = display::backend().waitEvent(wait))
            convertEvent(*event);
        else
            caretTick();
    }
}

} // namespace user
