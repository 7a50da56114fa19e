// The window core's shared state: window table, classes, queue, focus, input
// and caret. One instance, owned here; user::resetUser() starts it afresh.
#pragma once

#include "platform/display/display.h"
#include "platform/gdi/surface.h"
#include "platform/user/user.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace user {

struct WindowClass {
    std::string name; // as registered
    std::string key;  // upper-cased, for lookups without case
    WNDCLASS wc;      // the name pointers are not kept
    ATOM atom = 0;
    bool global = false;
    int windows = 0; // windows of this class that exist
    std::vector<BYTE> extra;
};

// A window's own scroll bar (WS_VSCROLL / WS_HSCROLL); shown while the style bit is set.
struct ScrollState {
    int minPos = 0;
    int maxPos = 100;
    int pos = 0;
};

struct Window {
    HWND handle = 0;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD id = 0;
    HINSTANCE instance = 0;
    HWND parent = 0; // 0 for a top-level window
    HWND owner = 0;
    std::vector<HWND> children; // z-order: front is the top
    RECT rect;                  // window rectangle in the parent's client coordinates
    RECT client;                // client rectangle, same coordinates
    std::string text;
    std::vector<BYTE> extra;

    RECT update; // client coordinates; empty when nothing is invalid
    bool erase = false;
    bool ncDirty = false;
    bool invalid = false; // counted in UserState::invalidCount
    bool noRedraw = false;
    bool iconic = false;
    bool destroying = false;
    HDC ownDC = 0;
    ScrollState vscroll;
    ScrollState hscroll;

    // Top-level windows only.
    display::SurfaceId surfaceId = 0;
    std::unique_ptr<gdi::Surface> surface;
    std::unique_ptr<gdi::Surface> composed; // surface plus caret, for windowPixels
    bool needsPresent = false;
    RECT caretPresented{}; // where the caret was in the frame presented last (empty: nowhere)
    HWND lastFocus = 0;
};

struct CaretState {
    HWND owner = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
    int hideCount = 1;
    bool on = false; // drawn in the current blink phase
    UINT blinkMs = 500;
    std::uint32_t nextToggle = 0;
};

struct MouseState {
    int buttons = 0; // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held
    struct LastDown {
        HWND hwnd = 0;
        UINT message = 0;
        std::uint32_t time = 0;
        POINT pt;
        bool valid = false;
    } lastDown;
};

struct UserState {
    UserState();

    std::vector<std::unique_ptr<Window>> windows; // indexed by handle
    HWND nextHandle;
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    bool systemClassesReady = false;
    HWND desktop = 0;
    std::vector<HWND> topLevels; // front is the top

    int invalidCount = 0;
    HWND focus = 0;
    HWND active = 0;
    HWND capture = 0;

    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quit = false;
    int quitCode = 0;
    DWORD messageTime = 0;
    std::int64_t lastPollUs = -1000000;

    std::array<BYTE, 256> keys{}; // bit 0x80 down, 0x01 toggled
    // Keys pressed since GetAsyncKeyState last asked about them.
    std::array<bool, 256> pressedSinceAsked{};
    MouseState mouse;
    CaretState caret;

    // Frames while the program polls: when the last one was presented.
    std::uint32_t lastFrameMs = 0;
    bool framePresented = false;
    int paintDepth = 0; // BeginPaint without its EndPaint yet
    // DCs got outside a paint, with the drawing count of their surface then:
    // what they draw is presented when they are released.
    std::map<HDC, std::uint64_t> drawingsAtGet;

    std::vector<HDC> freeDCs;
    std::map<HDC, HWND> lentDCs;
    std::unique_ptr<gdi::Surface> screenSurface; // target of GetDC(0)

    std::map<std::pair<HINSTANCE, WORD>, HICON> icons;
    HCURSOR cursor = 0x7F00; // the arrow
    std::vector<WNDPROC> procIds;
    DWORD dialogBaseUnits = 0;
    std::array<HBRUSH, 21> sysBrushes{};
    int dialogDepth = 0;
};

UserState& core();
// Replaces the state with a fresh one (windows must be gone already).
void resetCoreState();

// Looks a handle up; null for 0 and stale handles.
Window* findWindow(HWND hwnd);
// Makes a new window entry with a fresh handle.
Window* allocateWindow();
void freeWindow(HWND hwnd);

// Registers the system classes once (lazily, so that GDI objects they make are fresh).
void ensureSystemClasses();
WindowClass* findClass(LPCSTR name, HINSTANCE instance);

// The desktop window, made on first use.
HWND desktopWindow();

} // namespace user
