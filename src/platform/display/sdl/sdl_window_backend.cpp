// SDL2 backend: native windows, input, cursors and the system clipboard.
#include "platform/display/sdl/sdl_window_backend.h"

#include "platform/display/sdl/sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace display {
namespace {

struct Window {
    SDL_Window* sdl = nullptr;
    int width = 0, height = 0;
    bool visible = false;
    std::vector<std::uint32_t> pixels; // the last presented frame, for re-exposure
};

class SdlBackend final : public Backend {
  public:
    ~SdlBackend() override {
        for (auto& [id, w] : windows_)
            if (w.sdl) SDL_DestroyWindow(w.sdl);
        for (auto* c : cursors_)
            if (c) SDL_FreeCursor(c);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool start(std::string* error) {
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        SDL_SetHint(SDL_HINT_APP_NAME, "QOR-Suchmaschine");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        SDL_StartTextInput();
        return true;
    }

    const char* name() const override { return "sdl"; }

    SurfaceId createSurface(int x, int y, int width, int height) override {
        width = width > 0 ? width : 1;
        height = height > 0 ? height : 1;
        SDL_Window* w = SDL_CreateWindow("", x, y, width, height, SDL_WINDOW_HIDDEN);
        if (!w) return 0;
        SurfaceId id = next_++;
        Window& win = windows_[id];
        win.sdl = w;
        win.width = width;
        win.height = height;
        bySdl_[SDL_GetWindowID(w)] = id;
        return id;
    }

    void destroySurface(SurfaceId id) override {
        auto it = windows_.find(id);
        if (it == windows_.end()) return;
        bySdl_.erase(SDL_GetWindowID(it->second.sdl));
        SDL_DestroyWindow(it->second.sdl);
        windows_.erase(it);
    }

    void showSurface(SurfaceId id, bool visible) override {
        Window* w = find(id);
        if (!w || w->visible == visible) return;
        w->visible = visible;
        if (visible) {
            SDL_ShowWindow(w->sdl);
            blit(*w);
        } else {
            SDL_HideWindow(w->sdl);
        }
    }

    void moveSurface(SurfaceId id, int x, int y, int width, int height) override {
        Window* w = find(id);
        if (!w) return;
        SDL_SetWindowPosition(w->sdl, x, y);
        if (width > 0 && height > 0 && (width != w->width || height != w->height)) {
            SDL_SetWindowSize(w->sdl, width, height);
            w->width = width;
            w->height = height;
        }
    }

    void setTitle(SurfaceId id, const std::string& utf8) override {
        if (Window* w = find(id)) SDL_SetWindowTitle(w->sdl, utf8.c_str());
    }

    void setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) override {
        Window* w = find(id);
        if (!w || !argb || width <= 0 || height <= 0) return;
        std::vector<std::uint32_t> copy(argb, argb + std::size_t(width) * height);
        SDL_Surface* s = SDL_CreateRGBSurfaceFrom(copy.data(), width, height, 32, width * 4,
                                                  0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        if (!s) return;
        SDL_SetWindowIcon(w->sdl, s);
        SDL_FreeSurface(s);
    }

    void raiseSurface(SurfaceId id) override {
        if (Window* w = find(id)) SDL_RaiseWindow(w->sdl);
    }

    void present(SurfaceId id, int width, int height, const std::uint32_t* pixels) override {
        Window* w = find(id);
        if (!w || !pixels) return;
        w->pixels.assign(pixels, pixels + std::size_t(width) * height);
        w->width = width;
        w->height = height;
        if (w->visible) blit(*w);
    }

    void setCursor(CursorShape shape) override {
        auto index = static_cast<std::size_t>(shape);
        if (!cursors_[index]) {
            SDL_SystemCursor sc = shape == CursorShape::IBeam  ? SDL_SYSTEM_CURSOR_IBEAM
                                  : shape == CursorShape::Wait ? SDL_SYSTEM_CURSOR_WAIT
                                                               : SDL_SYSTEM_CURSOR_ARROW;
            cursors_[index] = SDL_CreateSystemCursor(sc);
        }
        if (cursors_[index] && current_ != cursors_[index]) {
            SDL_SetCursor(cursors_[index]);
            current_ = cursors_[index];
        }
    }

    void screenSize(int* width, int* height) override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            *width = mode.w;
            *height = mode.h;
        } else {
            *width = 640;
            *height = 480;
        }
    }

    void setClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }

    std::optional<std::string> clipboardText() override {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* t = SDL_GetClipboardText();
        if (!t) return std::nullopt;
        std::string s(t);
        SDL_free(t);
        return s;
    }

    std::optional<Event> waitEvent(int timeoutMs) override {
        SDL_Event e;
        for (;;) {
            int got = timeoutMs < 0    ? SDL_WaitEvent(&e)
                      : timeoutMs == 0 ? SDL_PollEvent(&e)
                                       : SDL_WaitEventTimeout(&e, timeoutMs);
            if (!got) return std::nullopt;
            if (auto ev = translate(e)) return ev;
            // An event of no interest: look again without waiting further than asked.
            if (timeoutMs > 0) timeoutMs = 0;
        }
    }

    std::uint32_t nowMs() override { return SDL_GetTicks(); }

  private:
    Window* find(SurfaceId id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    SurfaceId surfaceOf(std::uint32_t sdlId) const {
        auto it = bySdl_.find(sdlId);
        return it == bySdl_.end() ? 0 : it->second;
    }

    // Copies the last frame into the window's own surface.
    void blit(Window& w) {
        if (w.pixels.empty()) return;
        SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
        if (!target) return;
        int width = std::min(w.width, target->w);
        int height = std::min(w.height, target->h);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, w.pixels.data(), w.width * 4,
                          target->format->format, target->pixels, target->pitch);
        SDL_UpdateWindowSurface(w.sdl);
    }

    static void modifiers(Event& ev, Uint16 mod) {
        ev.shift = (mod & KMOD_SHIFT) != 0;
        ev.ctrl = (mod & KMOD_CTRL) != 0;
        ev.alt = (mod & KMOD_ALT) != 0;
    }

    std::optional<Event> translate(const SDL_Event& e) {
        Event ev;
        ev.timeMs = e.common.timestamp;
        switch (e.type) {
        case SDL_MOUSEMOTION:
            ev.type = EventType::MouseMove;
            ev.surface = surfaceOf(e.motion.windowID);
            ev.x = e.motion.x;
            ev.y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            ev.type = down ? EventType::MouseDown : EventType::MouseUp;
            ev.surface = surfaceOf(e.button.windowID);
            ev.x = e.button.x;
            ev.y = e.button.y;
            ev.button = e.button.button == SDL_BUTTON_LEFT     ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                        : e.button.button == SDL_BUTTON_RIGHT  ? 3
                                                               : 0;
            if (ev.button == 0) return std::nullopt;
            // Keep the mouse while a button is held, also beyond the window's edge.
            pressed_ += down ? 1 : -1;
            if (pressed_ < 0) pressed_ = 0;
            SDL_CaptureMouse(pressed_ > 0 ? SDL_TRUE : SDL_FALSE);
            modifiers(ev, SDL_GetModState());
            break;
        }
        case SDL_MOUSEWHEEL: {
            ev.type = EventType::Wheel;
            ev.surface = surfaceOf(e.wheel.windowID);
            ev.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (ev.wheel == 0) return std::nullopt;
            SDL_GetMouseState(&ev.x, &ev.y);
            modifiers(ev, SDL_GetModState());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            ev.surface = surfaceOf(e.key.windowID);
            ev.virtualKey = virtualKeyOf(e.key.keysym.sym);
            if (ev.virtualKey == 0) return std::nullopt;
            modifiers(ev, e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT: {
            // Alt and Ctrl combinations reach the program as keys only (Alt+letter is a
            // mnemonic, never a typed character).
            Uint16 mod = SDL_GetModState();
            if ((mod & (KMOD_ALT | KMOD_CTRL)) && !(mod & KMOD_MODE)) return std::nullopt;
            ev.type = EventType::Text;
            ev.surface = surfaceOf(e.text.windowID);
            ev.text = e.text.text;
            break;
        }
        case SDL_WINDOWEVENT:
            ev.surface = surfaceOf(e.window.windowID);
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::Close; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = EventType::FocusIn; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = EventType::FocusOut; break;
            case SDL_WINDOWEVENT_MINIMIZED: ev.type = EventType::Minimized; break;
            case SDL_WINDOWEVENT_RESTORED: ev.type = EventType::Restored; break;
            case SDL_WINDOWEVENT_MOVED:
                ev.type = EventType::Moved;
                ev.x = e.window.data1;
                ev.y = e.window.data2;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (Window* w = find(ev.surface)) blit(*w);
                return std::nullopt;
            default: return std::nullopt;
            }
            break;
        case SDL_QUIT: {
            // An interrupt from outside: a close request for the first visible window.
            for (auto& [id, w] : windows_) {
                if (w.visible) {
                    ev.type = EventType::Close;
                    ev.surface = id;
                    return ev;
                }
            }
            return std::nullopt;
        }
        default: return std::nullopt;
        }
        if (ev.surface == 0 && ev.type != EventType::Close) return std::nullopt;
        return ev;
    }

    std::map<SurfaceId, Window> windows_;
    std::map<std::uint32_t, SurfaceId> bySdl_;
    SDL_Cursor* cursors_[3] = {nullptr, nullptr, nullptr};
    SDL_Cursor* current_ = nullptr;
    SurfaceId next_ = 1;
    int pressed_ = 0;
};

} // namespace

std::unique_ptr<Backend> makeSdlWindowBackend(std::string* error) {
    auto b = std::make_unique<SdlBackend>();
    if (!b->start(error)) return nullptr;
    return b;
}

} // namespace display
