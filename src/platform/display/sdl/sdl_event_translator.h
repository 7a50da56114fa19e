// SDL events to the backend's input events. It keeps the little state that
// needs: the modifiers of the latest key event (typed text carries none of its
// own) and whether the latest key press typed a character through AltGr.
#pragma once

#include "platform/display/display.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace display {

class EventTranslator {
  public:
    // The surface of an SDL window id; 0 for a window that is not one of ours.
    using SurfaceLookup = std::function<SurfaceId(std::uint32_t sdlWindowId)>;

    explicit EventTranslator(SurfaceLookup lookup) : lookup_(std::move(lookup)) {}

    // `next` is the event queued right behind `e`, when there is one: the
    // text of a key press comes right after it, and tells AltGr typing from
    // an Alt+key mnemonic. Null for events of no interest to the window core.
    std::optional<Event> translate(const SDL_Event& e, const SDL_Event* next = nullptr);

    // Forgets the key state (a fresh start in tests).
    void reset();

  private:
    std::optional<Event> key(const SDL_KeyboardEvent& k, const SDL_Event* next);
    std::optional<Event> text(const SDL_TextInputEvent& t);
    std::optional<Event> button(const SDL_MouseButtonEvent& b);
    std::optional<Event> motion(const SDL_MouseMotionEvent& m);
    std::optional<Event> wheel(const SDL_MouseWheelEvent& w);
    std::optional<Event> window(const SDL_WindowEvent& w);
    void setModifiers(Event& ev) const;

    SurfaceLookup lookup_;
    Uint16 mod_ = 0;              // modifiers as of the latest key event
    SDL_Keycode composedKey_ = 0; // the key whose press typed a character through AltGr
    bool composing_ = false;      // the latest key press was such a key
    float wheelRest_ = 0;         // fractions of a wheel step not yet reported
};

// True when the key press `k`, followed by `next`, types a character through
// AltGr (right Alt on layouts that have a third level): the text that follows
// is not the key's own character, as it would be for Alt+key.
bool isAltGrTyping(const SDL_KeyboardEvent& k, const SDL_Event* next);

} // namespace display
