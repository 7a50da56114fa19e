// The event pump: one message taken and handled per call, with the dialog
// keyboard handling offered to every open numbered window first.
#include "services/events.h"

#include "platform/user/user.h"
#include "services/layer_state.h"

namespace {

EventRecord record;

// Marks the dialog keyboard handling for the window procedure, also when the
// run ends inside it.
struct DialogStep {
    bool outer = layerState().inDialogStep;
    DialogStep() { layerState().inDialogStep = true; }
    ~DialogStep() { layerState().inDialogStep = outer; }
    DialogStep(const DialogStep&) = delete;
    DialogStep& operator=(const DialogStep&) = delete;
};

void handleMessage(MSG& msg) {
    EventRecord& r = record;
    r.message = WORD(msg.message);
    r.wParam = msg.wParam;
    r.lParamLow = LOWORD(std::uint64_t(msg.lParam));
    r.lParamHigh = HIWORD(std::uint64_t(msg.lParam));
    r.window = msg.hwnd;
    r.kind = EventKind::None;

    LayerState& s = layerState();
    for (int n = 0; n < windowSlots; ++n) {
        const HWND window = s.slots[std::size_t(n)].window;
        if (window == 0 || !IsWindow(window)) continue;
        DialogStep step;
        if (IsDialogMessage(window, &msg)) return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
}

} // namespace

EventRecord& eventRecord() {
    return record;
}

void waitEvent() {
    MSG msg{};
    // The end-of-application message is handled like any other.
    GetMessage(&msg, 0, 0, 0);
    handleMessage(msg);
}

void pollEvent() {
    record = EventRecord{};
    MSG msg{};
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) handleMessage(msg);
}
