// The program's icon, resource 1 of its instance.
#pragma once

#include "platform/windef.h"

#include <cstdint>
#include <vector>

constexpr int programIconSize = 32;

// The picture as 0xAARRGGBB pixels, row after row.
std::vector<std::uint32_t> programIconPixels();
// Makes the icon and registers it as icon resource 1 of the instance.
void registerProgramIcon(HINSTANCE instance);
