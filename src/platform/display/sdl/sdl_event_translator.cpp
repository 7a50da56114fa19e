// SDL events to the backend's input events.
//
// Typed text: SDL reports the character of a key press as a text event right
// behind the key event. With Ctrl or Alt held that character belongs to the
// key (Alt+letter is a mnemonic and becomes WM_SYSCHAR from the key itself;
// Ctrl+letter a control character), so the text is dropped. AltGr typing is
// the exception: the key then types a character of its own ('@' on the Q key
// of the German layout), which arrives as text while the key itself reaches
// the program as a plain key, neither Alt nor Ctrl.
#include "platform/display/sdl/sdl_event_translator.h"

#include "platform/display/sdl/sdl_keys.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace display {

bool isAltGrTyping(const SDL_KeyboardEvent& k, const SDL_Event* next) {
    const Uint16 mod = k.keysym.mod;
    if (!(mod & (KMOD_RALT | KMOD_MODE)) || (mod & (KMOD_LALT | KMOD_CTRL))) return false;
    if (next == nullptr || next->type != SDL_TEXTINPUT || next->text.text[0] == '\0') return false;
    const char* typed = next->text.text;
    const char plain = plainCharOf(k.keysym.sym);
    const bool ownChar = plain != 0 && typed[1] == '\0' &&
                         std::tolower(static_cast<unsigned char>(typed[0])) ==
                             std::tolower(static_cast<unsigned char>(plain));
    return !ownChar;
}

void EventTranslator::reset() {
    mod_ = 0;
    composedKey_ = 0;
    composing_ = false;
    wheelRest_ = 0;
}

std::optional<Event> EventTranslator::translate(const SDL_Event& e, const SDL_Event* next) {
    std::optional<Event> ev;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: ev = key(e.key, next); break;
    case SDL_TEXTINPUT: ev = text(e.text); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: ev = button(e.button); break;
    case SDL_MOUSEMOTION: ev = motion(e.motion); break;
    case SDL_MOUSEWHEEL: ev = wheel(e.wheel); break;
    case SDL_WINDOWEVENT: ev = window(e.window); break;
    default: break;
    }
    if (ev) ev->timeMs = e.common.timestamp;
    return ev;
}

void EventTranslator::setModifiers(Event& ev) const {
    ev.shift = (mod_ & KMOD_SHIFT) != 0;
    ev.ctrl = (mod_ & KMOD_CTRL) != 0;
    ev.alt = (mod_ & KMOD_ALT) != 0;
}

std::optional<Event> EventTranslator::key(const SDL_KeyboardEvent& k, const SDL_Event* next) {
    mod_ = k.keysym.mod;
    const bool down = k.type == SDL_KEYDOWN;
    bool plain = false;
    if (down) {
        composing_ = isAltGrTyping(k, next);
        composedKey_ = composing_ ? k.keysym.sym : 0;
        plain = composing_;
    } else if (composedKey_ != 0 && k.keysym.sym == composedKey_) {
        composedKey_ = 0;
        plain = true;
    }
    Event ev;
    ev.type = down ? EventType::KeyDown : EventType::KeyUp;
    ev.virtualKey = virtualKeyOf(k.keysym.sym, k.keysym.mod);
    if (ev.virtualKey == 0) return std::nullopt;
    // Keys go to the focus window of the window core, whichever SDL window
    // reported them, so a key without a window still counts.
    ev.surface = lookup_(k.windowID);
    setModifiers(ev);
    if (plain) ev.alt = ev.ctrl = false;
    return ev;
}

std::optional<Event> EventTranslator::text(const SDL_TextInputEvent& t) {
    if (!composing_ && (mod_ & (KMOD_CTRL | KMOD_ALT))) return std::nullopt;
    if (t.text[0] == '\0') return std::nullopt;
    Event ev;
    ev.type = EventType::Text;
    ev.surface = lookup_(t.windowID);
    ev.text.assign(t.text, ::strnlen(t.text, sizeof t.text));
    return ev;
}

std::optional<Event> EventTranslator::button(const SDL_MouseButtonEvent& b) {
    if (b.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    Event ev;
    ev.type = b.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
    switch (b.button) {
    case SDL_BUTTON_LEFT: ev.button = 1; break;
    case SDL_BUTTON_MIDDLE: ev.button = 2; break;
    case SDL_BUTTON_RIGHT: ev.button = 3; break;
    default: return std::nullopt; // the old mouse had three buttons at most
    }
    ev.surface = lookup_(b.windowID);
    if (ev.surface == 0) return std::nullopt;
    ev.x = b.x;
    ev.y = b.y;
    setModifiers(ev);
    return ev;
}

std::optional<Event> EventTranslator::motion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    Event ev;
    ev.type = EventType::MouseMove;
    ev.surface = lookup_(m.windowID);
    if (ev.surface == 0) return std::nullopt;
    ev.x = m.x;
    ev.y = m.y;
    setModifiers(ev);
    return ev;
}

std::optional<Event> EventTranslator::wheel(const SDL_MouseWheelEvent& w) {
    if (w.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const SurfaceId surface = lookup_(w.windowID);
    if (surface == 0) return std::nullopt;
    // Fine-grained wheels report fractions; whole steps are passed on, the
    // rest is kept for the next turn of the wheel.
    float amount = w.preciseY != 0.0f ? w.preciseY : float(w.y);
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
    if ((amount > 0) != (wheelRest_ > 0)) wheelRest_ = 0;
    wheelRest_ += amount;
    const int steps = int(std::trunc(wheelRest_));
    if (steps == 0) return std::nullopt;
    wheelRest_ -= float(steps);
    Event ev;
    ev.type = EventType::Wheel;
    ev.surface = surface;
    ev.wheel = steps;
    ev.x = w.mouseX;
    ev.y = w.mouseY;
    setModifiers(ev);
    return ev;
}

std::optional<Event> EventTranslator::window(const SDL_WindowEvent& w) {
    Event ev;
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::Close; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = EventType::FocusIn; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = EventType::FocusOut; break;
    case SDL_WINDOWEVENT_MINIMIZED: ev.type = EventType::Minimized; break;
    case SDL_WINDOWEVENT_RESTORED: ev.type = EventType::Restored; break;
    case SDL_WINDOWEVENT_MOVED:
        ev.type = EventType::Moved;
        ev.x = w.data1;
        ev.y = w.data2;
        break;
    default: return std::nullopt;
    }
    ev.surface = lookup_(w.windowID);
    if (ev.surface == 0) return std::nullopt;
    return ev;
}

} // namespace display
