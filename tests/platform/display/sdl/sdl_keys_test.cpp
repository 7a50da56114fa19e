// SDL keys to the old virtual-key codes.
#include "platform/display/sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace {

// Checks two lookups on SDL keycodes: the virtual-key code for a key and its modifiers, and the
// plain ASCII character of a key. Each KeyCase is one row of the first, with 0 as the code of a
// key that has none. The modifiers decide the keypad rows: keypad 0 is 0x60 with Num Lock and
// 0x2D, the same as Insert, without it.
struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    std::uint16_t vk;
};

TEST(SdlKeys, VirtualKeys) {
    // Several keys may share a code, so a code cannot be turned back into one key. Left and right
    // Alt are both 0x12, and Slash and Hash are both 0xBF, since the keys of two layouts are
    // served by one table.
    const KeyCase cases[] = {
        {SDLK_a, 0, 'A'},
        {SDLK_z, KMOD_SHIFT, 'Z'},
        {SDLK_0, 0, '0'},
        {SDLK_9, 0, '9'},
        {SDLK_F1, 0, 0x70},
        {SDLK_F4, KMOD_LALT, 0x73},
        {SDLK_F12, 0, 0x7B},
        {SDLK_RETURN, 0, 0x0D},
        {SDLK_KP_ENTER, 0, 0x0D},
        {SDLK_ESCAPE, 0, 0x1B},
        {SDLK_TAB, 0, 0x09},
        {SDLK_BACKSPACE, 0, 0x08},
        {SDLK_SPACE, 0, 0x20},
        {SDLK_LALT, KMOD_LALT, 0x12},
        {SDLK_RALT, KMOD_RALT, 0x12},
        {SDLK_LSHIFT, KMOD_LSHIFT, 0x10},
        {SDLK_RCTRL, KMOD_RCTRL, 0x11},
        {SDLK_PAGEUP, 0, 0x21},
        {SDLK_PAGEDOWN, 0, 0x22},
        {SDLK_HOME, 0, 0x24},
        {SDLK_END, 0, 0x23},
        {SDLK_LEFT, 0, 0x25},
        {SDLK_DOWN, 0, 0x28},
        {SDLK_INSERT, 0, 0x2D},
        {SDLK_DELETE, 0, 0x2E},
        // The keypad: digits with Num Lock, the cursor block without it.
        {SDLK_KP_1, KMOD_NUM, 0x61},
        {SDLK_KP_9, KMOD_NUM, 0x69},
        {SDLK_KP_0, KMOD_NUM, 0x60},
        {SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
        {SDLK_KP_7, 0, 0x24},
        {SDLK_KP_8, 0, 0x26},
        {SDLK_KP_3, 0, 0x22},
        {SDLK_KP_0, 0, 0x2D},
        {SDLK_KP_PERIOD, 0, 0x2E},
        {SDLK_KP_5, 0, 0x0C},
        {SDLK_KP_PLUS, 0, 0x6B},
        {SDLK_KP_DIVIDE, KMOD_NUM, 0x6F},
        // Punctuation of the US and the German layout.
        {SDLK_SEMICOLON, 0, 0xBA},
        {SDLK_COMMA, 0, 0xBC},
        {SDLK_MINUS, 0, 0xBD},
        {SDLK_PERIOD, 0, 0xBE},
        {SDLK_SLASH, 0, 0xBF},
        {SDLK_PLUS, 0, 0xBB},
        {SDLK_HASH, 0, 0xBF},
        {SDLK_LESS, 0, 0xE2},
        {0xFC, 0, 0xBA}, // u umlaut
        {0xF6, 0, 0xC0}, // o umlaut
        {0xE4, 0, 0xDE}, // a umlaut
        {0xDF, 0, 0xDB}, // sharp s
        // Keys the old platform had no code for.
        {SDLK_LGUI, 0, 0},
        {SDLK_F13, 0, 0},
        {SDLK_AUDIOPLAY, 0, 0},
        {SDLK_UNKNOWN, 0, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(display::virtualKeyOf(c.key, c.mod), c.vk)
            << "key 0x" << std::hex << c.key << " mod 0x" << c.mod;
}

TEST(SdlKeys, PlainCharacters) {
    EXPECT_EQ(display::plainCharOf(SDLK_q), 'q');
    EXPECT_EQ(display::plainCharOf(SDLK_2), '2');
    EXPECT_EQ(display::plainCharOf(SDLK_PLUS), '+');
    // Space and Return have keycodes within ASCII (0x20 and 0x0D) and still give 0, so a test for
    // the ASCII range alone would not do.
    EXPECT_EQ(display::plainCharOf(SDLK_SPACE), 0);
    EXPECT_EQ(display::plainCharOf(SDLK_RETURN), 0);
    EXPECT_EQ(display::plainCharOf(0xE4), 0); // not ASCII
    // SDL's keycodes for function keys lie far above one byte; cutting them down to a char could
    // yield a wrong letter.
    EXPECT_EQ(display::plainCharOf(SDLK_F1), 0);
}

} // namespace
