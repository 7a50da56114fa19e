// SDL2 backend: native windows, their pixels, input, cursors and the system
// clipboard.
//
// Activation: the window core raises a top-level window when it activates it.
// A window manager, where one runs, gives the keyboard focus itself; without
// one the backend hands the X input focus over. Either way a raise moves the
// keyboard only while the program holds it, for a window just shown, or when
// the window that held it has gone: a program working in the background never
// pulls itself in front of the one the user is typing in.
#include "platform/display/sdl/sdl_window_backend.h"

#include "platform/display/sdl/dialog_hints.h"
#include "platform/display/sdl/focus_requests.h"
#include "platform/display/sdl/frame_changes.h"
#include "platform/display/sdl/sdl_event_translator.h"
#include "platform/display/sdl/video_drivers.h"
#include "platform/display/sdl/wayland_app_id.h"
#include "platform/display/sdl/wayland_frames.h"
#include "platform/display/sdl/wayland_offer.h"
#include "platform/display/sdl/x11_paste.h"
#include "platform/display/sdl/x_errors.h"
#include "platform/display/sdl/xkb_layout_guard.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace display {
namespace {

// Set once the process has begun to end. The display connection may be gone
// by then (a lost X connection ends the process from inside Xlib), and SDL's
// teardown would wait on it for ever; the system frees the windows anyway.
std::atomic<bool> processEnding{false};

void noteProcessEnding() {
    processEnding = true;
}

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    int askedX = 0, askedY = 0; // where the program wants the client area
    bool visible = false;
    bool shownOnce = false;
    bool placing = false; // shown the first time, and the frame not known yet
    bool fresh = false;   // shown and not raised since: takes the keyboard when raised
    int frameWidth = 0, frameHeight = 0;
    std::vector<std::uint32_t> frame;       // the last frame, for re-exposure
    const SDL_Surface* drawnInto = nullptr; // the window surface that frame is in
    // On Wayland: buffers of the program's own instead of SDL's window surface.
    std::unique_ptr<WaylandFrames> frames;
};

class SdlBackend final : public Backend {
  public:
    explicit SdlBackend(const char* desktop)
        : translator_([this](std::uint32_t id) { return surfaceOf(id); }),
          desktop_(desktop ? desktop : "") {}

    ~SdlBackend() override {
        if (processEnding) return;
        for (auto& [id, w] : windows_) {
            w.frames.reset();
            SDL_DestroyWindow(w.sdl);
        }
        wayland_.reset();
        for (SDL_Cursor* c : cursors_)
            if (c) SDL_FreeCursor(c);
        SDL_StopTextInput();
        SDL_Quit();
    }

    bool start(std::string* error) {
        // Registered after the owner of the backend was made, so it runs before
        // the backend is destroyed at the end of the process.
        static const bool registered = std::atexit(noteProcessEnding) == 0;
        (void)registered;
        // A desktop tool, not a game: SIGINT and SIGTERM end it as they end any
        // program, the screen saver keeps working, the compositor stays on.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The click that activates a window also counts, as on the old platform;
        // the mouse stays with the window while a button is held, also beyond its edge.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, "QOR-Suchmaschine");
        VideoDriverChoice choice = chooseVideoDrivers({SDL_getenv("SDL_VIDEODRIVER"),
                                                       SDL_getenv("DISPLAY"),
                                                       SDL_getenv("WAYLAND_DISPLAY"),
                                                       SDL_getenv("XDG_RUNTIME_DIR"),
                                                       {},
                                                       desktop_.c_str()});
        if (choice.wayland) askCompositor(choice);
        if (choice.drivers.empty() && !choice.noDisplay.empty()) {
            if (error) *error = displayFailure(choice, "");
            return false;
        }
        if (!choice.drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
        const bool started =
            withWaylandAppId([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; });
        if (!started) {
            if (error) *error = displayFailure(choice, SDL_GetError());
            return false;
        }
        // On Wayland a window's buffer has the output's scale: the window's
        // size is in the compositor's own (logical) pixels, and SDL enlarges
        // each frame into the buffer without smoothing, N x N device pixels
        // for each of the program's.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // On X11 frames go to the window as they are (X shared memory), not
        // through an OpenGL texture: no GL context, no render threads, and an
        // update of a few pixels sends only those. Wayland offers SDL no window
        // surface of its own: there the texture is the only way to the screen,
        // and without it the window is never mapped.
        if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        onWayland_ = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
        // Before the first event: a keyboard may join the seat at any time.
        if (onWayland_) prepareXkbLayoutGuard();
        passOverVanishedWindowErrors();
        SDL_StartTextInput();
        return true;
    }

    const char* name() const override { return "sdl"; }

    SurfaceId createSurface(int x, int y, int width, int height) override {
        SDL_Window* sdl =
            SDL_CreateWindow("", x, y, std::max(width, 1), std::max(height, 1),
                             SDL_WINDOW_HIDDEN | (onWayland_ ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
        if (!sdl) return 0;
        const SurfaceId id = next_++;
        NativeWindow& w = windows_[id];
        w.sdl = sdl;
        if (onWayland_ && !waylandAsked_) {
            waylandAsked_ = true;
            wayland_ = WaylandConnection::open(sdl);
        }
        if (wayland_) w.frames = WaylandFrames::open(*wayland_, sdl);
        w.askedX = x;
        w.askedY = y;
        bySdl_[SDL_GetWindowID(sdl)] = id;
        return id;
    }

    void destroySurface(SurfaceId id) override {
        const auto it = windows_.find(id);
        if (it == windows_.end()) return;
        if (SDL_GetKeyboardFocus() == it->second.sdl) handOver_ = true;
        dialogs_.forget(id);
        focusRequests_.forget(it->second.sdl);
        bySdl_.erase(SDL_GetWindowID(it->second.sdl));
        it->second.frames.reset();
        SDL_DestroyWindow(it->second.sdl);
        windows_.erase(it);
        if (raised_ == id) raised_ = 0;
        if (raisedBefore_ == id) raisedBefore_ = 0;
    }

    void showSurface(SurfaceId id, bool visible) override {
        NativeWindow* w = find(id);
        if (!w || w->visible == visible) return;
        w->visible = visible;
        if (!visible) {
            w->placing = false;
            if (SDL_GetKeyboardFocus() == w->sdl) handOver_ = true;
            focusRequests_.forget(w->sdl);
            SDL_HideWindow(w->sdl);
            if (w->frames) w->frames->forget();
            return;
        }
        SDL_ShowWindow(w->sdl);
        if (!w->frames && !SDL_GetWindowSurface(w->sdl)) endAsUnshowable();
        if (!w->shownOnce) w->placing = true;
        w->shownOnce = true;
        place(*w);
        w->fresh = true;
        dialogs_.shown(id);
        drawWhole(*w);
        if (raised_ == id) raiseSurface(id);
    }

    void moveSurface(SurfaceId id, int x, int y, int width, int height) override {
        NativeWindow* w = find(id);
        if (!w) return;
        w->askedX = x;
        w->askedY = y;
        int nowX = 0, nowY = 0;
        SDL_GetWindowPosition(w->sdl, &nowX, &nowY);
        if (nowX != x || nowY != y) SDL_SetWindowPosition(w->sdl, x, y);
        int nowW = 0, nowH = 0;
        SDL_GetWindowSize(w->sdl, &nowW, &nowH);
        if (width > 0 && height > 0 && (width != nowW || height != nowH))
            SDL_SetWindowSize(w->sdl, width, height);
    }

    void setTitle(SurfaceId id, const std::string& utf8) override {
        if (NativeWindow* w = find(id)) SDL_SetWindowTitle(w->sdl, utf8.c_str());
    }

    void setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) override {
        NativeWindow* w = find(id);
        if (!w || !argb || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
        std::vector<std::uint32_t> copy(argb, argb + std::size_t(width) * std::size_t(height));
        SDL_Surface* s = SDL_CreateRGBSurfaceFrom(copy.data(), width, height, 32, width * 4,
                                                  0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        if (!s) return;
        SDL_SetWindowIcon(w->sdl, s);
        SDL_FreeSurface(s);
    }

    void raiseSurface(SurfaceId id) override {
        NativeWindow* w = find(id);
        if (!w) return;
        if (raised_ != id) raisedBefore_ = raised_;
        raised_ = id;
        if (!w->visible) return; // done when it is shown
        const bool mayTakeKeyboard = w->fresh || handOver_ || SDL_GetKeyboardFocus() != nullptr;
        w->fresh = false;
        handOver_ = false;
        if (!mayTakeKeyboard) return;
        if (onWayland_) {
            // The compositor focuses a new window, and chooses the next one
            // when a window closes; an activation is asked only while the
            // program holds the keyboard in another of its windows.
            SDL_Window* holder = SDL_GetKeyboardFocus();
            if (holder && holder != w->sdl) SDL_RaiseWindow(w->sdl);
            return;
        }
        SDL_RaiseWindow(w->sdl);
        if (!managed(*w)) askFocus(*w);
    }

    void setDialogOver(SurfaceId dialog, SurfaceId over) override { dialogs_.set(dialog, over); }

    void minimizeSurface(SurfaceId id) override {
        if (NativeWindow* w = find(id)) SDL_MinimizeWindow(w->sdl);
    }

    using Backend::present;
    void present(SurfaceId id, int width, int height, const std::uint32_t* pixels,
                 const SurfaceRect* parts, int count) override {
        NativeWindow* w = find(id);
        if (!w || !pixels || width <= 0 || height <= 0 || count < 0 || (count > 0 && !parts))
            return;
        if (width != w->frameWidth || height != w->frameHeight) {
            w->frame.assign(pixels, pixels + std::size_t(width) * std::size_t(height));
            w->frameWidth = width;
            w->frameHeight = height;
            w->drawnInto = nullptr;
            if (w->visible) drawWhole(*w);
            return;
        }
        // Within each part given, only the pixels that differ are shown, all
        // of them in one update of the window.
        std::vector<FrameRect> changedParts;
        for (int i = 0; i < count; ++i) {
            const FrameRect within{parts[i].x, parts[i].y, parts[i].width, parts[i].height};
            const FrameRect changed = changedRectWithin(w->frame, pixels, width, height, within);
            if (changed.empty()) continue;
            for (int y = changed.y; y < changed.y + changed.height; ++y) {
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(changed.x);
                std::copy_n(pixels + at, changed.width, w->frame.begin() + std::ptrdiff_t(at));
            }
            changedParts.push_back(changed);
        }
        if (w->visible && !changedParts.empty()) drawParts(*w, changedParts);
    }

    void setCursor(CursorShape shape) override {
        const auto index = static_cast<std::size_t>(shape);
        if (index >= cursors_.size()) return;
        if (!cursors_[index]) {
            const SDL_SystemCursor system = shape == CursorShape::IBeam  ? SDL_SYSTEM_CURSOR_IBEAM
                                            : shape == CursorShape::Wait ? SDL_SYSTEM_CURSOR_WAIT
                                                                         : SDL_SYSTEM_CURSOR_ARROW;
            cursors_[index] = SDL_CreateSystemCursor(system);
        }
        if (cursors_[index] && shown_ != cursors_[index]) {
            SDL_SetCursor(cursors_[index]);
            shown_ = cursors_[index];
        }
    }

    void screenSize(int* width, int* height) override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            *width = mode.w;
            *height = mode.h;
        } else {
            *width = 640;
            *height = 480;
        }
    }

    void setClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

    std::optional<std::string> clipboardText() override {
        // On X11 the wait for the owner sleeps (x11_paste.h).
        if (!windows_.empty()) {
            const X11Paste paste = readX11Clipboard(windows_.begin()->second.sdl);
            if (paste.done) return paste.text;
        }
        // One request to the owner; an empty answer is an empty clipboard.
        char* t = SDL_GetClipboardText();
        if (!t) return std::nullopt;
        std::string s(t);
        SDL_free(t);
        return s;
    }

    std::optional<Event> waitEvent(int timeoutMs) override {
        const std::uint32_t deadline = SDL_GetTicks() + std::uint32_t(std::max(timeoutMs, 0));
        for (int wait = timeoutMs;;) {
            SDL_Event e;
            // A frame owed for want of a free buffer is looked at each frame
            // interval while the wait goes on.
            const bool owing = showOwedFrames();
            const int slice =
                owing && (wait < 0 || wait > frameIntervalMs()) ? frameIntervalMs() : wait;
            const int got = slice < 0    ? SDL_WaitEvent(&e)
                            : slice == 0 ? SDL_PollEvent(&e)
                                         : SDL_WaitEventTimeout(&e, slice);
            if (!got && slice != wait) {
                if (wait > 0) wait = std::max(0, std::int32_t(deadline - SDL_GetTicks()));
                if (wait != 0) continue;
                return std::nullopt;
            }
            if (!got) return std::nullopt;
            if (!chore(e)) {
                SDL_Event next;
                const bool peeked =
                    e.type == SDL_KEYDOWN &&
                    SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
                if (auto ev = translator_.translate(e, peeked ? &next : nullptr)) return ev;
            }
            // An event of no interest: go on waiting for what is left of the time.
            if (wait > 0) wait = std::max(0, std::int32_t(deadline - SDL_GetTicks()));
        }
    }

    std::uint32_t nowMs() override { return SDL_GetTicks(); }
    // A frame of a 60 Hz screen: a list that grows by thousands of rows
    // while the program polls is shown at that rate, not once per row.
    int frameIntervalMs() const override { return 16; }
    // On Wayland the compositor shows one buffer per frame and holds the
    // buffers given until then (wayland_frames.h); without buffers of the
    // program's own the window's surface is SDL's texture, and each update
    // draws the whole window through the renderer and swaps (with software
    // GL, about 4 ms of CPU for this program's main window).
    bool pacesDrawnFrames() const override { return onWayland_; }

  private:
    // SDL's Wayland driver is reached only where the compositor offers what
    // it takes for granted.
    void askCompositor(VideoDriverChoice& choice) {
        const char* name = SDL_getenv("WAYLAND_DISPLAY");
        const std::string at = std::string("the Wayland compositor ") + (name ? name : "wayland-0");
        std::string why;
        const std::optional<WaylandOffer> offer = askWaylandCompositor(nullptr, 5000, &why);
        if (!offer) return leaveOutWayland(choice, why + " " + (name ? name : "wayland-0"));
        const std::string missing = waylandShortfall(*offer);
        if (!missing.empty()) return leaveOutWayland(choice, at + " offers " + missing);
    }

    NativeWindow* find(SurfaceId id) {
        const auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    SurfaceId surfaceOf(std::uint32_t sdlId) const {
        const auto it = bySdl_.find(sdlId);
        return it == bySdl_.end() ? 0 : it->second;
    }

    NativeWindow* windowOf(std::uint32_t sdlId) { return find(surfaceOf(sdlId)); }

    // A window with nothing to paint into would never be seen, and the
    // program would wait for input that cannot come: that ends it, with the
    // reason, as a display that cannot be opened does.
    [[noreturn]] static void endAsUnshowable() {
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* error = SDL_GetError();
        std::fprintf(stderr, "qor-suchmaschine: cannot show a window: %s (video driver %s)\n",
                     error && error[0] ? error : "SDL gives it nothing to paint into",
                     driver ? driver : "none");
        std::exit(2);
    }

    // The shown window the program raised last, other than `id`; else the
    // first shown one (the main window).
    SurfaceId lastRaisedBesides(SurfaceId id) {
        for (const SurfaceId s : {raised_, raisedBefore_}) {
            const NativeWindow* w = find(s);
            if (s != id && w && w->visible) return s;
        }
        for (const auto& [s, w] : windows_)
            if (s != id && w.visible) return s;
        return 0;
    }

    // True when a window manager has framed the window.
    static bool managed(const NativeWindow& w) {
        int top = 0, left = 0, bottom = 0, right = 0;
        return SDL_GetWindowBordersSize(w.sdl, &top, &left, &bottom, &right) == 0 &&
               (top | left | bottom | right) != 0;
    }

    // A window manager puts the frame where the client area was asked for.
    // Once, as soon as the frame is known after the window was first shown,
    // the client area goes to its place; later moves are the user's.
    void place(NativeWindow& w) {
        if (!w.placing || !managed(w)) return;
        w.placing = false;
        int x = 0, y = 0;
        SDL_GetWindowPosition(w.sdl, &x, &y);
        if (x != w.askedX || y != w.askedY) SDL_SetWindowPosition(w.sdl, w.askedX, w.askedY);
    }

    // Hands the whole frame to the window's surface.
    void drawWhole(NativeWindow& w) {
        drawParts(w, {FrameRect{0, 0, w.frameWidth, w.frameHeight}}, true);
    }

    // Shows the frames owed on Wayland where a buffer is free now; true
    // while one is still owed.
    bool showOwedFrames() {
        bool owing = false;
        for (auto& [id, w] : windows_) {
            if (!w.frames || !w.frames->owed()) continue;
            w.frames->showOwed(w.frame.data(), w.frameWidth, w.frameHeight);
            owing = owing || w.frames->owed();
        }
        return owing;
    }

    // Hands the parts `changed` of the frame (the whole frame where the
    // surface is new) to the window's surface, in one update: where the
    // surface is a texture (Wayland) each update renders and swaps the whole
    // window.
    void drawParts(NativeWindow& w, std::vector<FrameRect> changed, bool whole = false) {
        if (w.frame.empty()) return;
        if (w.frames) {
            w.frames->show(w.frame.data(), w.frameWidth, w.frameHeight, changed, whole);
            return;
        }
        SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
        if (!target) return;
        if (target != w.drawnInto) changed = {FrameRect{0, 0, w.frameWidth, w.frameHeight}};
        std::vector<SDL_Rect> rects;
        for (FrameRect part : changed) {
            part.width = std::min(part.x + part.width, target->w) - part.x;
            part.height = std::min(part.y + part.height, target->h) - part.y;
            if (part.empty()) continue;
            const std::uint32_t* from = w.frame.data() +
                                        std::size_t(part.y) * std::size_t(w.frameWidth) +
                                        std::size_t(part.x);
            auto* to = static_cast<Uint8*>(target->pixels) + std::size_t(part.y) * target->pitch +
                       std::size_t(part.x) * target->format->BytesPerPixel;
            SDL_ConvertPixels(part.width, part.height, SDL_PIXELFORMAT_RGB888, from,
                              w.frameWidth * 4, target->format->format, to, target->pitch);
            rects.push_back(SDL_Rect{part.x, part.y, part.width, part.height});
        }
        if (rects.empty()) return;
        SDL_UpdateWindowSurfaceRects(w.sdl, rects.data(), int(rects.size()));
        w.drawnInto = target;
    }

    void askFocus(NativeWindow& w) {
        SDL_SetWindowInputFocus(w.sdl);
        focusRequests_.asked(w.sdl, SDL_GetTicks());
    }

    // Window events the backend answers itself; true when `e` was one.
    bool chore(const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT) return false;
        NativeWindow* w = windowOf(e.window.windowID);
        if (w) place(*w);
        switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (w && w->visible) drawWhole(*w);
            return true;
        case SDL_WINDOWEVENT_TAKE_FOCUS:
            // The window manager offers the keyboard; the window takes it.
            if (w && w->visible) askFocus(*w);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Out of date: the focus was asked for another window since.
            return w && !focusRequests_.current(w->sdl, e.window.timestamp);
        default: return false;
        }
    }

    EventTranslator translator_;
    FocusRequests focusRequests_;
    std::map<SurfaceId, NativeWindow> windows_;
    std::map<std::uint32_t, SurfaceId> bySdl_;
    DialogLinks dialogs_{[this](SurfaceId id) {
                             NativeWindow* w = find(id);
                             return w ? w->sdl : nullptr;
                         },
                         [this](SurfaceId dialog) { return lastRaisedBesides(dialog); }};
    std::array<SDL_Cursor*, 3> cursors_{};
    SDL_Cursor* shown_ = nullptr;
    SurfaceId next_ = 1;
    SurfaceId raised_ = 0;       // the window the program raised last
    SurfaceId raisedBefore_ = 0; // the one raised before it
    bool handOver_ = false;      // the window that held the keyboard has gone
    std::string desktop_;        // the program's choice of the desktop, or empty
    bool onWayland_ = false;     // the windows are on Wayland
    bool waylandAsked_ = false;  // for the connection's buffers, with the first window
    std::unique_ptr<WaylandConnection> wayland_;
};

} // namespace

std::unique_ptr<Backend> makeSdlWindowBackend(std::string* error, const char* desktop) {
    auto b = std::make_unique<SdlBackend>(desktop);
    if (!b->start(error)) return nullptr;
    return b;
}

} // namespace display
