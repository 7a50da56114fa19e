// The old virtual-key codes of SDL keys. Letters and digits are their ASCII
// codes; the punctuation keys get the codes the old keyboard drivers gave for
// the keys of the US and the German layout.
#include "platform/display/sdl/sdl_keys.h"

namespace display {

namespace {

namespace vk {
constexpr std::uint16_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D;
constexpr std::uint16_t Shift = 0x10, Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14;
constexpr std::uint16_t Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23;
constexpr std::uint16_t Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr std::uint16_t Snapshot = 0x2C, Insert = 0x2D, Delete = 0x2E;
// Numpad0 and F1 are bases: virtualKeyOf adds an offset to them for the other keypad digits and
// function keys, so those have no constants here.
constexpr std::uint16_t Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D;
constexpr std::uint16_t Decimal = 0x6E, Divide = 0x6F, F1 = 0x70, NumLock = 0x90, Scroll = 0x91;
// The keys the drivers called OEM keys.
constexpr std::uint16_t Oem1 = 0xBA, OemPlus = 0xBB, OemComma = 0xBC, OemMinus = 0xBD;
constexpr std::uint16_t OemPeriod = 0xBE, Oem2 = 0xBF, Oem3 = 0xC0, Oem4 = 0xDB, Oem5 = 0xDC;
constexpr std::uint16_t Oem6 = 0xDD, Oem7 = 0xDE, Oem102 = 0xE2;
} // namespace vk

// Keypad keys while Num Lock is off: the cursor block's keys.
std::uint16_t keypadNavigation(SDL_Keycode key) {
    // Called only while Num Lock is off. A 0 means the key has no second meaning, so keypad Enter
    // and the arithmetic keys go on to namedKey and keep one code in both states.
    switch (key) {
    case SDLK_KP_0: return vk::Insert;
    case SDLK_KP_1: return vk::End;
    case SDLK_KP_2: return vk::Down;
    case SDLK_KP_3: return vk::Next;
    case SDLK_KP_4: return vk::Left;
    case SDLK_KP_5: return vk::Clear;
    case SDLK_KP_6: return vk::Right;
    case SDLK_KP_7: return vk::Home;
    case SDLK_KP_8: return vk::Up;
    case SDLK_KP_9: return vk::Prior;
    case SDLK_KP_PERIOD: return vk::Delete;
    default: return 0;
    }
}

// Punctuation keys by the character they give unshifted (US and German layout).
std::uint16_t oemKey(SDL_Keycode key) {
    // SDL names a printing key by the Unicode value of its character, hence the plain characters
    // and the Latin-1 values such as 0xFC. Where two characters share a code, each layout reaches
    // it through its own key: '/' and '#' both give Oem2.
    switch (key) {
    case ';':
    case 0xFC: return vk::Oem1; // u umlaut
    case '=':
    case '+': return vk::OemPlus;
    case ',': return vk::OemComma;
    case '-': return vk::OemMinus;
    case '.': return vk::OemPeriod;
    case '/':
    case '#': return vk::Oem2;
    case '`':
    case 0xF6: return vk::Oem3; // o umlaut
    case '[':
    case 0xDF: return vk::Oem4; // sharp s
    case '\\':
    case '^': return vk::Oem5;
    case ']':
    case 0xB4: return vk::Oem6; // acute accent
    case '\'':
    case 0xE4: return vk::Oem7; // a umlaut
    case '<': return vk::Oem102;
    default: return 0;
    }
}

// Keys whose codes follow no common run, one by one. Left and right Shift, Ctrl and Alt fold into
// one code each, as do both Enter keys.
std::uint16_t namedKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_CLEAR: return vk::Clear;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT: return vk::Menu;
    case SDLK_PAUSE: return vk::Pause;
    case SDLK_CAPSLOCK: return vk::Capital;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return vk::Prior;
    case SDLK_PAGEDOWN: return vk::Next;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_PRINTSCREEN: return vk::Snapshot;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    // Keypad 0 stands here because SDL numbers it after keypad 9, outside the run that
    // virtualKeyOf computes.
    case SDLK_KP_0: return vk::Numpad0;
    case SDLK_KP_PERIOD: return vk::Decimal;
    case SDLK_KP_MULTIPLY: return vk::Multiply;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_KP_DIVIDE: return vk::Divide;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_SCROLLLOCK: return vk::Scroll;
    default: return 0;
    }
}

} // namespace

// The runs of consecutive codes are computed first, then the tables are asked; a table's 0 passes
// the key on to the next. A final 0 makes EventTranslator::key drop the event.
std::uint16_t virtualKeyOf(SDL_Keycode key, Uint16 mod) {
    // SDL's letter keys are lower case, the virtual keys upper case: SDLK_c gives 'A' + 2, 0x43.
    if (key >= SDLK_a && key <= SDLK_z) return std::uint16_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return std::uint16_t('0' + (key - SDLK_0));
    // F5 gives 0x70 + 4 = 0x74. Keys above F12 match nothing below and end as 0.
    if (key >= SDLK_F1 && key <= SDLK_F12) return std::uint16_t(vk::F1 + (key - SDLK_F1));
    // Must come before the keypad digits below, which do not look at Num Lock: keypad 7 would
    // otherwise never give Home.
    if (!(mod & KMOD_NUM))
        if (const std::uint16_t nav = keypadNavigation(key)) return nav;
    // Keypad 7 gives 0x60 + 1 + 6 = 0x67.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return std::uint16_t(vk::Numpad0 + 1 + (key - SDLK_KP_1));
    if (const std::uint16_t named = namedKey(key)) return named;
    return oemKey(key);
}

char plainCharOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return char(key);
    // Leaves out Space, the control characters, Delete (0x7F) and everything beyond ASCII, such as
    // 0xFC. For those isAltGrTyping has no character to compare the typed text with.
    if (key > ' ' && key < 0x7F) return char(key);
    return 0;
}

} // namespace display
