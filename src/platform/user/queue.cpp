// The thread's message queue: posted messages, then input, then WM_QUIT, then
// WM_PAINT when nothing else waits. GetMessage blocks on the backend (with a
// time-out for the caret's blinking), waitForMessage the same with a time
// limit of its own; PeekMessage never waits.
#include "platform/display/display.h"
#include "platform/user/caret_state.h"
#include "platform/user/core_state.h"
#include "platform/user/input.h"
#include "platform/user/message_wait.h"
#include "platform/user/paint.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace user {

namespace {

bool matches(const MSG& m, HWND hwnd, UINT first, UINT last) {
    if (hwnd != 0 && m.hwnd != hwnd) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

bool takeFrom(std::deque<MSG>& q, MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (!matches(*it, hwnd, first, last)) continue;
        *out = *it;
        if (remove) q.erase(it);
        return true;
    }
    return false;
}

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// One non-waiting look at everything, in the old order. `paced`: a poll, which
// gets WM_PAINT only when a frame is due (a program that polls in a loop
// paints and presents at most once per frame; one that waits, at once).
bool retrieve(MSG* out, HWND hwnd, UINT first, UINT last, bool remove, bool paced = false) {
    UserState& s = core();
    if (!s.posted.empty() && takeFrom(s.posted, out, hwnd, first, last, remove)) return true;
    if (s.input.empty()) pollBackend(false);
    if (!core().input.empty() && takeFrom(core().input, out, hwnd, first, last, remove))
        return true;
    UserState& t = core();
    if (t.quit && inRange(WM_QUIT, first, last)) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = WPARAM(t.quitCode);
        out->time = t.messageTime;
        if (remove) t.quit = false;
        return true;
    }
    if (t.invalidCount > 0 && inRange(WM_PAINT, first, last) && (!paced || frameDue())) {
        if (const HWND h = nextPaintWindow(hwnd)) {
            *out = MSG{};
            out->hwnd = h;
            out->message = WM_PAINT;
            out->time = t.messageTime;
            return true;
        }
    }
    return false;
}

void noteTaken(const MSG& m) {
    core().messageTime = m.time;
}

// One wait of an idle queue: the next backend event becomes messages; when none
// comes the caret's blink may be due. The wait is bounded by the caret's next
// blink and by `limitMs` (negative: no limit of its own).
void waitOnce(int limitMs) {
    int wait = caretWaitMs();
    if (limitMs >= 0 && (wait < 0 || limitMs < wait)) wait = limitMs;
    if (const std::optional<display::Event> e = display::backend().waitEvent(wait))
        convertEvent(*e);
    else
        caretTick();
}

} // namespace

bool waitForMessage(MSG* msg, DWORD timeoutMs) {
    // A limit beyond the clock's half range would look like one already past.
    constexpr DWORD kLongest = 0x7FFFFFFF;
    const DWORD deadline = GetTickCount() + std::min(timeoutMs, kLongest);
    MSG m;
    for (;;) {
        caretTick(); // a stream of input must not stop the blinking
        if (retrieve(&m, 0, 0, 0, true)) break;
        presentDirty();
        const std::int32_t left = static_cast<std::int32_t>(deadline - GetTickCount());
        if (left <= 0) return false;
        waitOnce(left);
    }
    noteTaken(m);
    if (msg) *msg = m;
    return true;
}

} // namespace user

using user::core;

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT flags) {
    MSG m;
    if (user::core().caret.owner != 0) user::caretTick();
    if (user::retrieve(&m, hwnd, first, last, (flags & PM_REMOVE) != 0, true)) {
        if (msg) *msg = m;
        if (flags & PM_REMOVE) user::noteTaken(m);
        return TRUE;
    }
    if (user::frameDue()) user::presentDirty(); // the queue has gone idle
    return FALSE;
}

BOOL GetInputState() {
    // At once, and past many events that make no input (moves, exposures).
    if (user::core().input.empty()) user::pollBackend(true, 256);
    return user::core().input.empty() ? FALSE : TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    MSG m;
    for (;;) {
        if (user::retrieve(&m, hwnd, first, last, true)) break;
        user::presentDirty();
        user::waitOnce(-1);
    }
    user::noteTaken(m);
    if (msg) *msg = m;
    return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd != 0 && !user::findWindow(hwnd)) return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = display::backend().nowMs();
    core().posted.push_back(m);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    core().quit = true;
    core().quitCode = exitCode;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    user::Window* w = user::findWindow(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

DWORD GetMessageTime() {
    return core().messageTime;
}

DWORD GetTickCount() {
    return display::backend().nowMs();
}
