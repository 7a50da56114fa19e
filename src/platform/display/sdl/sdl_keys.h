// SDL key codes to the old virtual-key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace display {

// The virtual key of an SDL key under the modifiers `mod` (the keypad gives
// the cursor keys while Num Lock is off, as the old keyboard driver did); 0
// for keys the old platform had no code for.
std::uint16_t virtualKeyOf(SDL_Keycode key, Uint16 mod = KMOD_NUM);

// The character a key gives without modifiers, lower case, for keys that
// give one printable ASCII character (letters, digits, punctuation); else 0.
char plainCharOf(SDL_Keycode key);

} // namespace display
