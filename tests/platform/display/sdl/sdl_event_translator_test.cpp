// SDL events to the backend's input events: keys, typed text (never an
// Alt+letter, never twice, AltGr characters kept), mouse, wheel, windows.
#include "platform/display/sdl/sdl_event_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using display::Event;
using display::EventType;

// Feeds hand-made SDL events to an EventTranslator and checks the input events that come out. The
// helper functions build zeroed SDL events, and run() passes each one together with its follower,
// because the text behind a key press is what tells AltGr from a plain Alt. The translator
// remembers things between events, such as held modifiers and parts of wheel steps, so the order
// within a sequence matters. The last test asks isAltGrTyping() directly, without a translator.
constexpr std::uint32_t kOurs = 7;         // SDL id of our window
constexpr display::SurfaceId kSurface = 3; // its surface

SDL_Event keyEvent(bool down, SDL_Keycode sym, Uint16 mod, std::uint32_t window = kOurs) {
    SDL_Event e;
    // SDL_Event is a union of all event kinds. Clearing the whole of it gives the fields not set
    // below, such as the repeat flag, a known value.
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.timestamp = 1234;
    return e;
}

SDL_Event textEvent(const char* utf8) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = kOurs;
    // Copying one byte less than the array holds leaves the last zero from memset in place, so the
    // text is always terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

// a and b fill data1 and data2, whose meaning depends on the kind of window event; for a move they
// are the new x and y.
SDL_Event windowEvent(Uint8 what, std::uint32_t window = kOurs, int a = 0, int b = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

SDL_Event buttonEvent(bool down, Uint8 button, int x, int y, std::uint32_t window = kOurs) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event wheelEvent(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = kOurs;
    e.wheel.preciseY = y;
    // The whole-number field loses the fraction: 0.5 becomes 0 here and stays 0.5 only in
    // preciseY.
    e.wheel.y = int(y);
    e.wheel.direction = direction;
    e.wheel.mouseX = 11;
    e.wheel.mouseY = 22;
    return e;
}

class Translator : public ::testing::Test {
  protected:
    // Only kOurs has a surface. Any other SDL window id gives 0, which stands for no surface.
    display::EventTranslator t{
        [](std::uint32_t id) { return id == kOurs ? kSurface : display::SurfaceId(0); }};

    // Translates a sequence as SDL queues it: each event with the next one behind it.
    std::vector<Event> run(const std::vector<SDL_Event>& events) {
        std::vector<Event> out;
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The last event has nothing behind it and gets a null pointer, as when SDL's queue is
            // empty.
            const SDL_Event* next = i + 1 < events.size() ? &events[i + 1] : nullptr;
            // Events that translate to nothing leave no gap, so the sizes and indexes checked in
            // the tests count only what was delivered.
            if (auto ev = t.translate(events[i], next)) out.push_back(*ev);
        }
        return out;
    }

    static std::string typed(const std::vector<Event>& events) {
        std::string s;
        for (const Event& e : events)
            if (e.type == EventType::Text) s += e.text;
        return s;
    }
};

TEST_F(Translator, PlainTypingGivesEachCharacterOnce) {
    const auto out =
        run({keyEvent(true, SDLK_h, 0), textEvent("h"), keyEvent(false, SDLK_h, 0),
             keyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), keyEvent(true, SDLK_a, KMOD_LSHIFT),
             textEvent("A"), keyEvent(false, SDLK_a, KMOD_LSHIFT), keyEvent(false, SDLK_LSHIFT, 0),
             keyEvent(true, 0xFC, 0), textEvent("\xC3\xBC")});
    EXPECT_EQ(typed(out), "hA\xC3\xBC");
    // Nothing is swallowed here: ten SDL events go in and ten come out, so each index below is
    // also the place in the input.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[0].type, EventType::KeyDown);
    EXPECT_EQ(out[0].virtualKey, 'H');
    EXPECT_EQ(out[0].surface, kSurface);
    EXPECT_EQ(out[0].timeMs, 1234u);
    EXPECT_TRUE(out[4].shift);
    EXPECT_FALSE(out[7].shift); // Shift's own release no longer has Shift
}

TEST_F(Translator, AltLetterIsAKeyAndNeverText) {
    for (Uint16 alt : {Uint16(KMOD_LALT), Uint16(KMOD_RALT), Uint16(KMOD_LALT | KMOD_LSHIFT)}) {
        // All three rounds share the fixture's translator, so what it remembers of the last
        // round's keys is cleared first.
        t.reset();
        const SDL_Keycode altKey = (alt & KMOD_RALT) ? SDLK_RALT : SDLK_LALT;
        // The text is the key's own letter, in upper case when Shift is held. That marks even the
        // right Alt as a plain Alt here, and not as AltGr.
        const auto out = run({keyEvent(true, altKey, alt), keyEvent(true, SDLK_d, alt),
                              textEvent((alt & KMOD_SHIFT) ? "D" : "d"),
                              keyEvent(false, SDLK_d, alt), keyEvent(false, altKey, 0)});
        SCOPED_TRACE(testing::Message() << "mod 0x" << std::hex << alt);
        EXPECT_EQ(typed(out), "");
        // Five events in, four out: the text is the one dropped, so index 2 is the release of D
        // and index 3 that of Alt.
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[1].virtualKey, 'D');
        EXPECT_TRUE(out[1].alt);
        EXPECT_TRUE(out[2].alt);
        EXPECT_EQ(out[3].virtualKey, 0x12);
        // SDL reports the release of Alt with the modifier already gone, so the event for the Alt
        // key itself has alt false.
        EXPECT_FALSE(out[3].alt);
    }
}

TEST_F(Translator, CtrlLetterIsAKeyAndNeverText) {
    const auto out =
        run({keyEvent(true, SDLK_LCTRL, KMOD_LCTRL), keyEvent(true, SDLK_v, KMOD_LCTRL),
             textEvent("v"), keyEvent(false, SDLK_v, KMOD_LCTRL)});
    EXPECT_EQ(typed(out), "");
    // The text "v" is missing from the four events given, while the key press arrives with ctrl
    // set.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[1].ctrl);
}

TEST_F(Translator, AltGrTypesItsCharacterAsAPlainKey) {
    // The German layout: AltGr+Q gives '@', AltGr+E the euro sign.
    const auto out = run({keyEvent(true, SDLK_RALT, KMOD_RALT), keyEvent(true, SDLK_q, KMOD_RALT),
                          textEvent("@"), keyEvent(false, SDLK_q, KMOD_RALT),
                          keyEvent(true, SDLK_e, KMOD_RALT), textEvent("\xE2\x82\xAC"),
                          keyEvent(false, SDLK_e, KMOD_RALT), keyEvent(false, SDLK_RALT, 0)});
    EXPECT_EQ(typed(out), "@\xE2\x82\xAC");
    for (const Event& e : out) {
        // The Alt key's own events (0x12) are left out of the check, as are texts. The releases of
        // Q and E do count: no text follows them, so the translator must remember from the press
        // that AltGr was typing.
        if (e.type == EventType::Text || e.virtualKey == 0x12) continue;
        EXPECT_FALSE(e.alt) << "key " << e.virtualKey;
        EXPECT_FALSE(e.ctrl) << "key " << e.virtualKey;
    }
}

TEST_F(Translator, TextWithoutAKeyPressCounts) {
    // An input method or a remapped key: text with no known key before it.
    const auto out = run({keyEvent(true, SDLK_UNKNOWN, 0), textEvent("\xC3\x9F"), textEvent("x")});
    EXPECT_EQ(typed(out), "\xC3\x9Fx");
}

TEST_F(Translator, KeysCountWhateverWindowReportsThem) {
    const auto out = run({keyEvent(true, SDLK_RETURN, 0, 0)});
    ASSERT_EQ(out.size(), 1u);
    // Window 0 has no surface, and still the key is delivered, with surface 0. Mouse and window
    // events of an unknown window are dropped instead.
    EXPECT_EQ(out[0].surface, 0u);
    EXPECT_EQ(out[0].virtualKey, 0x0D);
}

TEST_F(Translator, MouseButtons) {
    const auto out = run(
        {buttonEvent(true, SDL_BUTTON_LEFT, 10, 20), buttonEvent(false, SDL_BUTTON_LEFT, -5, 300),
         buttonEvent(true, SDL_BUTTON_RIGHT, 1, 2), buttonEvent(true, SDL_BUTTON_MIDDLE, 1, 2),
         buttonEvent(true, SDL_BUTTON_X1, 1, 2), buttonEvent(true, SDL_BUTTON_LEFT, 1, 2, 99)});
    // Two of the six are dropped: the extra button X1, and the press in window 99, which has no
    // surface.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, EventType::MouseDown);
    EXPECT_EQ(out[0].button, 1);
    EXPECT_EQ(out[0].x, 10);
    EXPECT_EQ(out[0].y, 20);
    // Beyond the window's edge while the button is held.
    EXPECT_EQ(out[1].type, EventType::MouseUp);
    EXPECT_EQ(out[1].x, -5);
    EXPECT_EQ(out[1].y, 300);
    // The buttons keep SDL's numbers: 1 left, 2 middle, 3 right.
    EXPECT_EQ(out[2].button, 3);
    EXPECT_EQ(out[3].button, 2);
}

TEST_F(Translator, MouseEventsCarryTheHeldModifiers) {
    SDL_Event move;
    std::memset(&move, 0, sizeof move);
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = kOurs;
    move.motion.x = 4;
    // SDL's motion event has no field for modifiers. The translator has to take them from the key
    // events before it, so the same move carries Shift the first time and not the second.
    const auto out = run(
        {keyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), move, keyEvent(false, SDLK_LSHIFT, 0), move});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].type, EventType::MouseMove);
    EXPECT_TRUE(out[1].shift);
    EXPECT_FALSE(out[3].shift);
    SDL_Event touch = move;
    // SDL marks mouse events that it makes up from touches with this id; such a move gives no
    // event.
    touch.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.translate(touch));
}

TEST_F(Translator, WheelStepsAwayFromTheUserArePositive) {
    auto one = t.translate(wheelEvent(1));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->type, EventType::Wheel);
    EXPECT_EQ(one->wheel, 1);
    EXPECT_EQ(one->x, 11);
    EXPECT_EQ(one->y, 22);
    // A flipped direction means that SDL's sign is reversed, so 1 has to come out as -1.
    auto flipped = t.translate(wheelEvent(1, SDL_MOUSEWHEEL_FLIPPED));
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->wheel, -1);
    // Fractions add up to whole steps; a turn the other way starts afresh.
    EXPECT_FALSE(t.translate(wheelEvent(0.5f)));
    // 0.5 + 0.6 = 1.1 gives one step. Both events have 0 in the whole-number field, so the step
    // can come only from adding up preciseY.
    auto whole = t.translate(wheelEvent(0.6f));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->wheel, 1);
    EXPECT_FALSE(t.translate(wheelEvent(-0.5f)));
    EXPECT_FALSE(t.translate(wheelEvent(0.0f)));
}

TEST_F(Translator, WindowEvents) {
    struct Case {
        Uint8 sdl;
        EventType type;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_CLOSE, EventType::Close},
        {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::FocusIn},
        {SDL_WINDOWEVENT_FOCUS_LOST, EventType::FocusOut},
        {SDL_WINDOWEVENT_MINIMIZED, EventType::Minimized},
        {SDL_WINDOWEVENT_RESTORED, EventType::Restored},
    };
    for (const Case& c : cases) {
        auto ev = t.translate(windowEvent(c.sdl));
        ASSERT_TRUE(ev) << int(c.sdl);
        EXPECT_EQ(ev->type, c.type);
        EXPECT_EQ(ev->surface, kSurface);
        // The same event for a window without a surface must vanish, or the program would be told
        // of a window it does not know.
        EXPECT_FALSE(t.translate(windowEvent(c.sdl, 99))) << "not our window";
    }
    auto moved = t.translate(windowEvent(SDL_WINDOWEVENT_MOVED, kOurs, 14, 34));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->type, EventType::Moved);
    EXPECT_EQ(moved->x, 14);
    EXPECT_EQ(moved->y, 34);
    // Exposing and maximizing give the program no event, even for its own window.
    EXPECT_FALSE(t.translate(windowEvent(SDL_WINDOWEVENT_EXPOSED)));
    EXPECT_FALSE(t.translate(windowEvent(SDL_WINDOWEVENT_MAXIMIZED)));
}

TEST(AltGrTyping, ToldFromAltKeyByTheText) {
    // The cases below hold pointers to these events, so they have to be named variables that
    // outlive the table.
    const SDL_Event at = textEvent("@");
    const SDL_Event q = textEvent("q");
    const SDL_Event bigQ = textEvent("Q");
    const SDL_Event sq = textEvent("\xC2\xB2"); // superscript two, AltGr+2
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        const SDL_Event* next;
        bool altGr;
    };
    // A press is AltGr typing when right Alt or the mode modifier is held without left Alt or
    // Ctrl, and the next event is a text other than the key's own character, whatever its case. Q
    // followed by "@" is typing; Q followed by "q" or "Q", or by nothing, is not.
    const Case cases[] = {
        {SDLK_q, KMOD_RALT, &at, true},
        {SDLK_2, KMOD_RALT, &sq, true},
        {SDLK_q, KMOD_MODE, &at, true},
        {SDLK_q, KMOD_RALT, &q, false}, // right Alt as a plain Alt
        {SDLK_q, KMOD_RALT | KMOD_SHIFT, &bigQ, false},
        {SDLK_q, KMOD_LALT, &at, false},              // left Alt is Alt
        {SDLK_q, KMOD_RALT | KMOD_LCTRL, &at, false}, // with Ctrl: a Ctrl key
        {SDLK_q, 0, &at, false},
        {SDLK_q, KMOD_RALT, nullptr, false},
    };
    for (const Case& c : cases) {
        const SDL_Event k = keyEvent(true, c.key, c.mod);
        EXPECT_EQ(display::isAltGrTyping(k.key, c.next), c.altGr)
            << "key " << c.key << " mod 0x" << std::hex << c.mod;
    }
}

} // namespace
