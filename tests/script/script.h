// Scripted runs on the headless backend.
//
// How to use:
//
//   script::resetPlatform();                  // fresh platform, fresh headless backend
//   ... create windows, or let the program do it ...
//   const auto main = script::topLevel("QOR-Suchmaschine 2.0");
//   script::type("PRINT");                    // typed text, UTF-8
//   script::key(VK_RETURN);                   // a key, optionally with script::Shift, Ctrl, Alt
//   script::click(script::control(main, 101), POINT{5, 5});
//   script::check([&] { EXPECT_EQ(script::textOf(...), "Gefunden: 1"); }, "after search");
//   script::closeBox(main);
//   script::run([&] { runTheProgram(); });    // or script::run([] { script::messageLoop(w); })
//
// Every step is queued on the backend and runs when the program waits for
// input (a step marked atPoll also when it only polls). Windows are named by
// WindowRef, looked up when the step runs, so a script can name windows the
// program makes later. Points are client coordinates of the window named
// (they may lie outside its client area, on its frame or scroll bars).
//
// run() fails the test (EXPECT) when the program waited for input after the
// script had ended, or ended with steps left; such a run never hangs: its
// windows are asked to close and, if it still waits, it is stopped.
#pragma once

#include "platform/display/headless/headless.h"
#include "platform/user/user.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace script {

// Resets dos, kernel, gdi and user and installs a new headless backend
// (screen size from QOR_SCREEN). Returns that backend.
display::HeadlessBackend& resetPlatform();
// The headless backend in use (installs one if another kind runs).
display::HeadlessBackend& backend();

using WindowRef = std::function<HWND()>;
WindowRef window(HWND hwnd);
// The first visible top-level window whose title is `titleAnsi` (code page 1252).
WindowRef topLevel(std::string titleAnsi);
WindowRef control(WindowRef parent, int id);

struct Mods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};
inline constexpr Mods None{};
inline constexpr Mods Shift{true, false, false};
inline constexpr Mods Ctrl{false, true, false};
inline constexpr Mods Alt{false, false, true};

// Mouse steps. Without `at` the centre of the client area. A click lets
// enough time pass before it that two clicks never make a double click.
void click(WindowRef w, std::optional<POINT> at = {}, Mods mods = {}, int button = 1);
void doubleClick(WindowRef w, std::optional<POINT> at = {});
void press(WindowRef w, std::optional<POINT> at = {}, Mods mods = {}, int button = 1);
void release(WindowRef w, std::optional<POINT> at = {}, Mods mods = {}, int button = 1);
void move(WindowRef w, std::optional<POINT> at = {});
// Press, then release after `ms` of (virtual) time at the same point.
void hold(WindowRef w, std::uint32_t ms, std::optional<POINT> at = {});
// Press at `from`, move in a few steps, release at `to` (client points of `w`).
void drag(WindowRef w, POINT from, POINT to);
void wheel(WindowRef w, int steps);

// Keyboard steps. key() sends a key down and up; a key that types a
// character (letters, digits, space without Ctrl or Alt) also sends that
// character as text, as a real keyboard does.
void type(const std::string& utf8);
void key(WORD vk, Mods mods = {});
void keyDown(WORD vk, Mods mods = {});
void keyUp(WORD vk, Mods mods = {});

// The close box of a top-level window.
void closeBox(WindowRef topLevelWindow);
// Lets `ms` of virtual time pass.
void wait(std::uint32_t ms);
// A check (or any action) at this point of the script.
void check(std::function<void()> fn, std::string label = "check", bool atPoll = false);
void step(std::function<void()> action, std::string label, bool atPoll = false);

// Immediate helpers.
// Input given now, as the key() and closeBox() steps give it, for a step that
// decides when (e.g. at a poll while the program is busy).
void injectKey(WORD vk, Mods mods = {});
void injectCloseBox(HWND topLevelWindow);
HWND findTopLevel(const std::string& titleAnsi);
HWND findControl(HWND parent, int id);
std::string textOf(HWND hwnd);
// The window rectangle of `child` in the client coordinates of `parent`.
RECT rectIn(HWND parent, HWND child);
// The colour shown at a client point of any window (pending paints done first),
// as a COLORREF (0x00BBGGRR, compare with RGB()). CLR_NONE when outside.
constexpr COLORREF noPixel = 0xFFFFFFFF;
COLORREF pixel(HWND hwnd, int x, int y);
// A PNG of the client area of `hwnd`'s top-level window.
bool snapshot(HWND hwnd, const std::string& path);

// Running a program on the script.
struct Result {
    bool exhausted = false; // stopped because it kept waiting after the script
    bool failed = false;    // waited for input after the script ended
    std::string failure;
    std::size_t stepsLeft = 0;
};
Result runQuietly(const std::function<void()>& program);
// runQuietly, then EXPECT that the script was used up and the program did not wait past it.
Result run(const std::function<void()>& program);
// GetMessage / IsDialogMessage(dialog, when given) / TranslateMessage /
// DispatchMessage until WM_QUIT; returns WM_QUIT's code.
int messageLoop(HWND dialog = 0);

} // namespace script
