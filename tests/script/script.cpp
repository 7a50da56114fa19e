// The scripted-run harness: steps that inject input into the headless
// backend, finders for windows, pixel reading, and running a program on it.
#include "script/script.h"

#include "platform/dos/dos.h"
#include "platform/dos/testing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/kernel/kernel.h"
#include "platform/text/codepage.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace script {

namespace {

// Time let pass before a click, longer than the double-click time.
constexpr std::uint32_t clickGapMs = 600;

// Climbs only while WS_CHILD is set. GetParent of an owned popup gives its owner, so without the
// style test a dialog would be taken for the window that owns it.
HWND topLevelOf(HWND h) {
    while (h != 0 && (GetWindowLong(h, GWL_STYLE) & WS_CHILD))
        h = GetParent(h);
    return h;
}

display::Event keyEvent(display::EventType type, WORD vk, Mods m) {
    display::Event e;
    e.type = type;
    e.virtualKey = vk;
    e.shift = m.shift;
    e.ctrl = m.ctrl;
    e.alt = m.alt;
    return e;
}

// The character a key types without Ctrl or Alt, if any.
std::string typedText(WORD vk, Mods m) {
    if (m.ctrl || m.alt) return {};
    // Virtual keys for letters equal the capitals, so plain 'A' (65) becomes 65 - 65 + 97 = 'a',
    // while Shift keeps it as it is.
    if (vk >= 'A' && vk <= 'Z') return std::string(1, char(m.shift ? vk : vk - 'A' + 'a'));
    if (vk >= '0' && vk <= '9' && !m.shift) return std::string(1, char(vk));
    if (vk == VK_SPACE) return " ";
    return {};
}

// A mouse event at a client point of `ref`'s window, or nothing (with a test
// failure) when the window cannot be found.
std::optional<display::Event> mouseAt(const WindowRef& ref, std::optional<POINT> at,
                                      const std::string& what) {
    // An empty ref counts as window 0, which fails IsWindow, so both cases end in the same test
    // failure and the step injects nothing.
    const HWND h = ref ? ref() : 0;
    if (!IsWindow(h)) {
        ADD_FAILURE() << what << ": the window is not there";
        return std::nullopt;
    }
    POINT p;
    if (at) {
        p = *at;
    } else {
        RECT r;
        GetClientRect(h, &r);
        // A client rectangle starts at 0,0, so right and bottom are its size: 300 by 200 gives the
        // point 150,100.
        p = POINT{r.right / 2, r.bottom / 2};
    }
    // Events carry a position relative to the client area of the top-level window, so the point
    // goes through screen coordinates. For a child whose client area starts at 20,30 in that
    // window, its point 5,5 becomes 25,35.
    ClientToScreen(h, &p);
    const HWND top = topLevelOf(h);
    POINT origin;
    ClientToScreen(top, &origin);
    display::Event e;
    e.surface = user::surfaceOf(top);
    e.x = p.x - origin.x;
    e.y = p.y - origin.y;
    return e;
}

void mouseStep(WindowRef w, std::optional<POINT> at, Mods mods, int button, display::EventType type,
               std::string label, std::uint32_t gap) {
    // The window and the point are worked out when the step runs, not when it is queued, so the
    // window may be created or moved in between.
    step(
        [w, at, mods, button, type, label, gap] {
            auto e = mouseAt(w, at, label);
            if (!e) return;
            backend().advance(gap);
            e->type = type;
            e->button = button;
            e->shift = mods.shift;
            e->ctrl = mods.ctrl;
            e->alt = mods.alt;
            backend().inject(*e);
        },
        label);
}

} // namespace

// Call this before queuing steps: they go to the backend in use at that moment, and this puts a
// new one in its place.
display::HeadlessBackend& resetPlatform() {
    // The window core first, while the graphics its windows hold still exist.
    user::resetUser();
    gdi::resetGdi();
    kernel::resetKernel();
    dos::resetDos();
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    user::resetUser();
    return backend();
}

// The cast gives null when the backend in use is of another kind. The windows are then reset
// before the headless one replaces it.
display::HeadlessBackend& backend() {
    auto* b = dynamic_cast<display::HeadlessBackend*>(&display::backend());
    if (b) return *b;
    user::resetUser();
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    return *dynamic_cast<display::HeadlessBackend*>(&display::backend());
}

WindowRef window(HWND hwnd) {
    return [hwnd] { return hwnd; };
}

WindowRef topLevel(std::string titleAnsi) {
    return [titleAnsi] { return findTopLevel(titleAnsi); };
}

// The parent is looked up first at each call; while it is missing the result is 0, which the step
// using it reports as a missing window.
WindowRef control(WindowRef parent, int id) {
    return [parent, id] {
        const HWND p = parent ? parent() : 0;
        return p ? findControl(p, id) : HWND(0);
    };
}

// Press and release are separate steps, so the release comes only when the program waits for input
// again after the press. The gap stands before the press alone.
void click(WindowRef w, std::optional<POINT> at, Mods mods, int button) {
    mouseStep(w, at, mods, button, display::EventType::MouseDown, "click (press)", clickGapMs);
    mouseStep(w, at, mods, button, display::EventType::MouseUp, "click (release)", 0);
}

void doubleClick(WindowRef w, std::optional<POINT> at) {
    step(
        [w, at] {
            auto e = mouseAt(w, at, "double click");
            if (!e) return;
            // The gap keeps the first press from pairing with an earlier click. No time is added
            // between the four events, so the second press falls within the double-click time.
            backend().advance(clickGapMs);
            for (const auto type : {display::EventType::MouseDown, display::EventType::MouseUp,
                                    display::EventType::MouseDown, display::EventType::MouseUp}) {
                e->type = type;
                backend().inject(*e);
            }
        },
        "double click");
}

// Unlike click(), this lets no time pass first, so a press right after another one at the same
// place can count as a double click.
void press(WindowRef w, std::optional<POINT> at, Mods mods, int button) {
    mouseStep(w, at, mods, button, display::EventType::MouseDown, "press", 0);
}

void release(WindowRef w, std::optional<POINT> at, Mods mods, int button) {
    mouseStep(w, at, mods, button, display::EventType::MouseUp, "release", 0);
}

void move(WindowRef w, std::optional<POINT> at) {
    mouseStep(w, at, Mods{}, 1, display::EventType::MouseMove, "move", 0);
}

void hold(WindowRef w, std::uint32_t ms, std::optional<POINT> at) {
    step(
        [w, at, ms] {
            auto e = mouseAt(w, at, "hold");
            if (!e) return;
            backend().advance(clickGapMs);
            e->type = display::EventType::MouseDown;
            backend().inject(*e);
            e->type = display::EventType::MouseUp;
            // The release is queued in the same step but falls due ms later, so the button stays
            // down for that virtual time.
            backend().inject(*e, ms);
        },
        "hold");
}

void drag(WindowRef w, POINT from, POINT to) {
    step(
        [w, from, to] {
            auto e = mouseAt(w, from, "drag");
            if (!e) return;
            backend().advance(clickGapMs);
            e->type = display::EventType::MouseDown;
            backend().inject(*e);
            constexpr int dragSteps = 4;
            // The start is kept because the loop overwrites e->x and e->y. Only the difference
            // between the two points is added, so `to` needs no conversion of its own.
            const int x0 = e->x, y0 = e->y;
            for (int i = 1; i <= dragSteps; ++i) {
                e->type = display::EventType::MouseMove;
                // Multiplying before dividing makes the last move land exactly on `to`: a distance
                // of 7 gives 1, 3, 5, 7, where 7 / 4 * i would stop at 4. The moves fall due at
                // 10, 20, 30 and 40 ms, the release at 50.
                e->x = x0 + (to.x - from.x) * i / dragSteps;
                e->y = y0 + (to.y - from.y) * i / dragSteps;
                backend().inject(*e, std::uint32_t(10 * i));
            }
            e->type = display::EventType::MouseUp;
            backend().inject(*e, 10 * dragSteps + 10);
        },
        "drag");
}

void wheel(WindowRef w, int steps) {
    step(
        [w, steps] {
            auto e = mouseAt(w, std::nullopt, "wheel");
            if (!e) return;
            e->type = display::EventType::Wheel;
            e->wheel = steps;
            backend().inject(*e);
        },
        "wheel");
}

void type(const std::string& utf8) {
    step(
        [utf8] {
            // One text event per character, as a keyboard delivers them.
            const std::u32string chars = text::utf8ToUnicodeLenient(utf8);
            // Splitting by code point keeps a character of several UTF-8 bytes in one event. No
            // key down or up is sent, so code that watches for keys needs key() instead.
            for (char32_t c : chars) {
                display::Event e;
                e.type = display::EventType::Text;
                e.text = text::unicodeToUtf8(std::u32string(1, c));
                backend().inject(e);
            }
        },
        "type \"" + utf8 + "\"");
}

void injectKey(WORD vk, Mods mods) {
    backend().inject(keyEvent(display::EventType::KeyDown, vk, mods));
    const std::string t = typedText(vk, mods);
    // Shift with 'A' sends "A" between key down and key up; Ctrl with 'A', or VK_RETURN, sends the
    // two key events only.
    if (!t.empty()) {
        display::Event e = keyEvent(display::EventType::Text, vk, mods);
        e.text = t;
        backend().inject(e);
    }
    backend().inject(keyEvent(display::EventType::KeyUp, vk, mods));
}

void key(WORD vk, Mods mods) {
    step([vk, mods] { injectKey(vk, mods); }, "key " + std::to_string(vk));
}

void keyDown(WORD vk, Mods mods) {
    step([vk, mods] { backend().inject(keyEvent(display::EventType::KeyDown, vk, mods)); },
         "key down " + std::to_string(vk));
}

void keyUp(WORD vk, Mods mods) {
    step([vk, mods] { backend().inject(keyEvent(display::EventType::KeyUp, vk, mods)); },
         "key up " + std::to_string(vk));
}

void injectCloseBox(HWND topLevelWindow) {
    // Any control inside the window will do as the argument, since the close event goes to its
    // top-level window.
    const HWND h = topLevelOf(topLevelWindow);
    if (!IsWindow(h)) {
        ADD_FAILURE() << "close box: the window is not there";
        return;
    }
    display::Event e;
    e.type = display::EventType::Close;
    e.surface = user::surfaceOf(h);
    backend().inject(e);
}

void closeBox(WindowRef topLevelWindow) {
    step([topLevelWindow] { injectCloseBox(topLevelWindow ? topLevelWindow() : HWND(0)); },
         "close box");
}

void wait(std::uint32_t ms) {
    step([ms] { backend().advance(ms); }, "wait " + std::to_string(ms) + " ms");
}

void check(std::function<void()> fn, std::string label, bool atPoll) {
    step(std::move(fn), std::move(label), atPoll);
}

// All the steps above are queued through here. The action runs later, so whatever it captures by
// reference must live until the run is over.
void step(std::function<void()> action, std::string label, bool atPoll) {
    display::ScriptStep s;
    s.action = std::move(action);
    s.label = std::move(label);
    s.atPoll = atPoll;
    backend().addStep(std::move(s));
}

HWND findTopLevel(const std::string& titleAnsi) {
    // The walk starts at the top of the z-order, so of several visible windows with the same title
    // the uppermost is found.
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h) && textOf(h) == titleAnsi) return h;
    return 0;
}

HWND findControl(HWND parent, int id) {
    return GetDlgItem(parent, id);
}

std::string textOf(HWND hwnd) {
    const int n = GetWindowTextLength(hwnd);
    if (n <= 0) return {};
    // One byte more than the length leaves room for the terminating zero, which the resize then
    // cuts off: "Top" needs 4 bytes and ends with 3.
    std::string s(std::size_t(n) + 1, '\0');
    const int got = GetWindowText(hwnd, s.data(), n + 1);
    s.resize(std::size_t(got > 0 ? got : 0));
    return s;
}

COLORREF pixel(HWND hwnd, int x, int y) {
    const HWND top = topLevelOf(hwnd);
    const gdi::Surface* s = user::windowPixels(top);
    if (!s) return noPixel;
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    POINT origin;
    ClientToScreen(top, &origin);
    const int sx = p.x - origin.x, sy = p.y - origin.y;
    if (sx < 0 || sy < 0 || sx >= s->width || sy >= s->height) return noPixel;
    const std::uint32_t v = s->at(sx, sy);
    // The surface holds red in the high byte and a COLORREF holds it in the low one: 0x102030
    // becomes 0x302010. The top byte of the result is 0, so no real colour equals noPixel.
    return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v));
}

bool snapshot(HWND hwnd, const std::string& path) {
    const gdi::Surface* s = user::windowPixels(topLevelOf(hwnd));
    return s != nullptr && gdi::writePng(*s, path.c_str());
}

Result runQuietly(const std::function<void()>& program) {
    Result r;
    // Only the end of the script is caught here; any other exception from the program goes on to
    // the caller.
    try {
        program();
    } catch (const display::ScriptExhausted& e) {
        r.exhausted = true;
    }
    // The backend is fetched after the program has ended, so the state read is that of the backend
    // in use by then.
    display::HeadlessBackend& b = backend();
    r.failed = b.failed();
    r.failure = b.failure();
    r.stepsLeft = b.stepsLeft();
    return r;
}

Result run(const std::function<void()>& program) {
    const Result r = runQuietly(program);
    EXPECT_FALSE(r.failed) << r.failure;
    EXPECT_EQ(r.stepsLeft, 0u) << "the program ended with script steps left (last step run: "
                               << backend().lastStep() << ")";
    return r;
}

int messageLoop(HWND dialog) {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        // IsDialogMessage has already dispatched a message it accepts, so dispatching it again
        // would handle it twice. IsWindow is asked each time because a message may have destroyed
        // the dialog.
        if (dialog != 0 && IsWindow(dialog) && IsDialogMessage(dialog, &m)) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // GetMessage returns 0 on WM_QUIT and leaves that message in m, so wParam is the exit code
    // given to PostQuitMessage.
    return int(m.wParam);
}

} // namespace script
