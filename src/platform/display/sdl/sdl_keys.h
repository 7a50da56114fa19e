// SDL key codes to the old virtual-key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace display {

// 0 for keys the old platform had no code for.
std::uint16_t virtualKeyOf(SDL_Keycode key);

} // namespace display
