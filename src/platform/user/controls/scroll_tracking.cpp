#include "platform/user/controls/scroll_tracking.h"

#include "platform/user/controls/mouse_point.h"
#include "platform/user/message_wait.h"
#include "platform/user/user.h"

#include <cstdint>

namespace user {

namespace {

// Longest single wait of the loop while nothing is due; the loop then looks
// again whether its window and its capture are still there.
constexpr DWORD kIdleWaitMs = 1000;

bool isKeyMessage(UINT m) {
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}
bool isMouseMessage(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

// True once `deadline` (a GetTickCount value) has come; wrap-around safe.
bool due(DWORD deadline) {
    return static_cast<std::int32_t>(GetTickCount() - deadline) >= 0;
}

enum class Input { Move, Release, Timeout, Gone };

// The local message loop of one press: hands back the capture window's mouse
// moves and its release, or a timeout at `deadline`. Other messages are
// dispatched (paints go on while the button is held); keys are dropped, since
// nothing may act on them halfway through a drag.
class PressLoop {
  public:
    explicit PressLoop(HWND capture) : capture_(capture) { SetCapture(capture); }
    ~PressLoop() {
        if (GetCapture() == capture_) ReleaseCapture();
    }
    PressLoop(const PressLoop&) = delete;
    PressLoop& operator=(const PressLoop&) = delete;

    Input next(bool hasDeadline, DWORD deadline, POINT* point) {
        for (;;) {
            if (!IsWindow(capture_) || GetCapture() != capture_) return Input::Gone;
            DWORD wait = kIdleWaitMs;
            if (hasDeadline) {
                if (due(deadline)) return Input::Timeout;
                wait = deadline - GetTickCount();
                if (wait > kIdleWaitMs) wait = kIdleWaitMs;
            }
            MSG msg;
            if (!waitForMessage(&msg, wait)) continue;
            if (msg.message == WM_QUIT) {
                PostQuitMessage(msg.wParam);
                return Input::Gone;
            }
            if (isMouseMessage(msg.message)) {
                if (msg.hwnd != capture_) continue;
                *point = mousePoint(msg.lParam);
                if (msg.message == WM_MOUSEMOVE) return Input::Move;
                if (msg.message == WM_LBUTTONUP) return Input::Release;
                continue;
            }
            if (isKeyMessage(msg.message)) continue;
            DispatchMessage(&msg);
        }
    }

  private:
    HWND capture_;
};

void trackStep(const ScrollTrackTarget& t, ScrollPart part, POINT barPoint) {
    const WORD code = scrollCodeOf(part);
    PressLoop loop(t.capture);
    POINT last = barPoint;
    ScrollFeedback feedback{part, false, 0};
    t.notify(code, 0);
    t.redraw(feedback);
    DWORD deadline = GetTickCount() + kFirstRepeatMs;
    for (;;) {
        POINT p;
        const Input in = loop.next(true, deadline, &p);
        if (in == Input::Gone || in == Input::Release) break;
        if (in == Input::Move) last = t.clientToBar(p);
        // The step repeats only while the pointer stays on the part it pressed;
        // a page step stops when the thumb has come under the pointer.
        const bool over = t.geometry().partAt(last) == part;
        if (in == Input::Timeout) {
            if (over) t.notify(code, 0);
            deadline = GetTickCount() + kRepeatMs;
        }
        const ScrollPart shown = over ? part : ScrollPart::None;
        if (shown != feedback.pressed || (in == Input::Timeout && over)) {
            feedback.pressed = shown;
            t.redraw(feedback);
        }
    }
    t.notify(SB_ENDSCROLL, 0);
    t.redraw(ScrollFeedback{});
}

void trackThumb(const ScrollTrackTarget& t, POINT barPoint) {
    const ScrollGeometry start = t.geometry();
    const int grab = start.along(barPoint) - start.thumbStart();
    const int originalPos = start.state().pos;
    const int thickness = start.vertical() ? start.bar().right - start.bar().left
                                           : start.bar().bottom - start.bar().top;
    // Far off to the side, the thumb goes back to where it was, as the old bar did.
    RECT near = start.bar();
    if (start.vertical())
        InflateRect(&near, 2 * thickness, 0);
    else
        InflateRect(&near, 0, 2 * thickness);

    PressLoop loop(t.capture);
    ScrollFeedback feedback{ScrollPart::Thumb, true, start.thumbStart()};
    t.redraw(feedback);
    int lastPos = originalPos;
    for (;;) {
        POINT p;
        const Input in = loop.next(false, 0, &p);
        if (in == Input::Gone) break;
        const POINT bp = t.clientToBar(p);
        const ScrollGeometry g = t.geometry();
        const bool nearBar = start.vertical() ? (bp.x >= near.left && bp.x < near.right)
                                              : (bp.y >= near.top && bp.y < near.bottom);
        const int thumbStart =
            nearBar ? g.clampThumbStart(g.along(bp) - grab) : g.thumbStartFor(originalPos);
        const int pos = nearBar ? g.positionForThumbStart(thumbStart) : originalPos;
        if (in == Input::Release) {
            t.notify(SB_THUMBPOSITION, pos);
            break;
        }
        if (thumbStart != feedback.dragThumbStart) {
            feedback.dragThumbStart = thumbStart;
            t.redraw(feedback);
        }
        if (pos != lastPos) {
            lastPos = pos;
            t.notify(SB_THUMBTRACK, pos);
        }
    }
    t.notify(SB_ENDSCROLL, 0);
    t.redraw(ScrollFeedback{});
}

} // namespace

WORD scrollCodeOf(ScrollPart part) {
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    case ScrollPart::Thumb:
    case ScrollPart::None: break;
    }
    return SB_ENDSCROLL;
}

void trackScrollBar(const ScrollTrackTarget& target, POINT barPoint) {
    const ScrollPart part = target.geometry().partAt(barPoint);
    if (part == ScrollPart::None) return;
    if (part == ScrollPart::Thumb)
        trackThumb(target, barPoint);
    else
        trackStep(target, part, barPoint);
}

} // namespace user
