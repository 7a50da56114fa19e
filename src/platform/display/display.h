// The backend interface: the one place that talks to a screen. The window
// system (user/) draws into memory and hands finished pixels to a backend.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace display {

using SurfaceId = std::uint32_t; // one per top-level window; 0 is none

enum class CursorShape { Arrow, IBeam, Wait };

// A part of a surface, in its pixels.
struct SurfaceRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class EventType {
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,  // typed text, UTF-8 (Alt+key comes as a key; text with `alt` set is dropped)
    Close, // the close box of a surface
    FocusIn,
    FocusOut,
    Moved, // the surface's client origin moved on the screen (x, y)
    Minimized,
    Restored,
};

// Keys: a KeyDown that types a character comes with a Text event carrying it;
// the window core makes characters itself only for keys that type none (Enter,
// Tab, Esc, Backspace, Ctrl+letter) and WM_SYSCHAR for Alt+key.
struct Event {
    EventType type = EventType::MouseMove;
    SurfaceId surface = 0;
    int x = 0, y = 0; // mouse: client coordinates of the surface; Moved: screen position
    int button = 1;   // 1 left, 2 middle, 3 right
    int wheel = 0;    // steps, positive away from the user
    std::uint16_t virtualKey = 0; // KeyDown/KeyUp: the old virtual-key code
    bool shift = false, ctrl = false, alt = false;
    std::string text;         // Text: UTF-8
    std::uint32_t timeMs = 0; // stamp of the backend's clock
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    // Surfaces are made hidden, with the client size given, at a screen position.
    virtual SurfaceId createSurface(int x, int y, int width, int height) = 0;
    virtual void destroySurface(SurfaceId id) = 0;
    virtual void showSurface(SurfaceId id, bool visible) = 0;
    virtual void moveSurface(SurfaceId id, int x, int y, int width, int height) = 0;
    virtual void setTitle(SurfaceId id, const std::string& utf8) = 0;
    virtual void setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) = 0;
    virtual void raiseSurface(SurfaceId id) = 0;
    // Shows a surface as a dialog box (a message box): the window manager's
    // dialog frame, without minimise and maximise, kept above the surface
    // `over`, or with 0 above every surface of the program. Called before
    // the surface is first shown. Nothing is held back from the others: they
    // still get their input. A backend without a window manager ignores it.
    virtual void setDialogOver(SurfaceId, SurfaceId) {}
    // Minimises a surface (the window manager's part); a backend without one ignores it.
    virtual void minimizeSurface(SurfaceId) {}
    // Pixels 0x00RRGGBB, `width` x `height`, row after row. Only the `count`
    // parts given differ from the frame presented before; a first frame, or
    // one of another size, is taken whole.
    virtual void present(SurfaceId id, int width, int height, const std::uint32_t* pixels,
                         const SurfaceRect* changed, int count) = 0;
    // The same with the whole frame changed.
    void present(SurfaceId id, int width, int height, const std::uint32_t* pixels) {
        const SurfaceRect all{0, 0, width, height};
        present(id, width, height, pixels, &all, 1);
    }
    virtual void setCursor(CursorShape shape) = 0;

    virtual void screenSize(int* width, int* height) = 0;

    // System clipboard, UTF-8 with LF line ends.
    virtual void setClipboardText(const std::string& utf8) = 0;
    virtual std::optional<std::string> clipboardText() = 0;

    // Waits up to `timeoutMs` (-1: no limit, 0: poll) for input.
    virtual std::optional<Event> waitEvent(int timeoutMs) = 0;
    virtual std::uint32_t nowMs() = 0;
    // The least wall time between two polls (waitEvent(0)) worth making while the
    // program polls in a loop; the window core skips polls that come sooner.
    virtual int pollIntervalMs() const { return 2; }
    // The least wall time between two frames worth presenting while the
    // program polls in a loop (one frame of the screen); the window core then
    // paints and presents what the queue's invalidation left at most that
    // often. 0: every change as soon as the queue is idle.
    virtual int frameIntervalMs() const { return 0; }
    // True where presents are best made once per frame only: where each one
    // renders and swaps the whole window, whatever part changed (a window
    // surface that is a texture), or where the compositor takes one buffer
    // per frame and holds those given until it has shown them (Wayland).
    // There, what is drawn at once (outside a paint, or by UpdateWindow) is
    // presented at most once per frame interval too, and a frame held back
    // goes out with the next poll, wait or present after it.
    virtual bool pacesDrawnFrames() const { return false; }
};

// Makes a desktop backend at a scale (kAutoScale: chosen from the desktop)
// on the desktop asked for ("x11", "wayland", or null for either); null, with
// the reason in `why`, when no display can be opened.
using DesktopBackendFactory = std::unique_ptr<Backend> (*)(int scale, std::string* why,
                                                           const char* desktop);
// Offers the desktop backend to openBackend. A program that shows its windows
// on a desktop offers one before it opens the display; without one only the
// headless backend opens, and nothing of a desktop library is loaded.
void offerDesktopBackend(DesktopBackendFactory factory);

// Opens the backend the settings ask for: QOR_DISPLAY=headless the headless
// one; without it, or with QOR_DISPLAY=sdl, the desktop backend at the scale
// of QOR_SCALE. False, with the reason in one line in `why`, when a setting
// cannot be read or no display can be opened. True at once when a backend is
// already there.
bool openBackend(std::string* why);
// After openBackend: a warning line when an explicit QOR_SCALE above 1 leaves
// the desktop backend a logical screen smaller than the auto factor ever
// leaves (960 x 540), so that the main window or a viewer page would not fit;
// empty otherwise.
std::string smallScreenWarning();
// The backend in use. Made on first use when none was opened or installed;
// where that fails (tests and tools that do not open one first), the headless
// one stands in so that the window system always has a backend.
Backend& backend();
// Installs a backend (tests install a headless one with a script); takes ownership.
void installBackend(std::unique_ptr<Backend> b);
// True once a backend exists.
bool hasBackend();

} // namespace display
