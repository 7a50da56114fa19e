// The one window procedure of the program's windows.
#include "services/window_procedure.h"

#include "platform/user/user.h"
#include "services/layer_state.h"

// Answers window messages in a fixed order: layerWindowProcedure asks classifyMessage, then
// paintMessage, and the first to return true ends the handling; only otherwise does
// defaultProcedure run.
LRESULT defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (layerState().inDialogStep) return DefDlgProc(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

int windowNumberOf(HWND window) {
    const LayerState& s = layerState();
    // The null test keeps a zero handle from matching a slot that holds no window.
    for (int n = 0; n < windowSlots; ++n)
        if (window != 0 && s.slots[std::size_t(n)].window == window) return n;
    return -1;
}

LRESULT layerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (classifyMessage(window, message, wParam, lParam, &result)) return result;
    if (paintMessage(window, message, wParam, lParam, &result)) return result;
    return defaultProcedure(window, message, wParam, lParam);
}
