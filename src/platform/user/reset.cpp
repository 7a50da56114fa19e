// Starting the window core afresh (tests) and painting everything now.
#include "platform/gdi/gdi.h"
#include "platform/user/core_state.h"
#include "platform/user/paint.h"
#include "platform/user/testing.h"

#if __has_include("platform/user/clipboard_testing.h")
#include "platform/user/clipboard_testing.h"
#define QOR_HAVE_CLIPBOARD_RESET 1
#endif

namespace user {

void resetUser() {
    if (display::hasBackend()) {
        // Destroyed with their messages, so that controls let go of what they hold.
        for (int guard = 0; guard < 10000 && !core().topLevels.empty(); ++guard)
            DestroyWindow(core().topLevels.back());
    }
    UserState& s = core();
    for (HDC h : s.freeDCs)
        DeleteDC(h);
    for (const auto& lent : s.lentDCs)
        DeleteDC(lent.first);
    for (HBRUSH b : s.sysBrushes)
        if (b) DeleteObject(b);
    resetCoreState();
#ifdef QOR_HAVE_CLIPBOARD_RESET
    resetClipboard();
#endif
}

void flushPaints() {
    // Bounded, so that a window that never validates cannot hang a test.
    for (int i = 0; i < 10000 && core().invalidCount > 0; ++i) {
        const HWND h = nextPaintWindow(0);
        if (h == 0) break;
        MSG m;
        m.hwnd = h;
        m.message = WM_PAINT;
        DispatchMessage(&m);
    }
    presentDirty();
}

} // namespace user
