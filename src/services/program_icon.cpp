// The program's icon: a red square with a white frame and a grey shadow,
// "QOR" and "BASIC" in yellow letters on two lines under a large blue question
// mark. Drawn in the 16 VGA colours, one hexadecimal digit per pixel; '.' is
// transparent.
#include "services/program_icon.h"

#include "platform/gdi/surface.h"
#include "platform/user/resources.h"

#include <array>

namespace {

// Turns rows of text into 0xAARRGGBB pixels and registers the icon made from them. pixelOf looks
// each character up in vgaPalette, programIconPixels joins the rows from top to bottom into one
// vector, and registerProgramIcon hands that vector to the platform. The table must keep 32 rows
// of 32 characters, since the copying loop counts columns and does not look for a NUL.
constexpr std::array<const char*, programIconSize> picture = {
    "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF..", "F4444444444444444444444444444F..",
    "F4444444444499999944444444444F88", "F4444444444999999994444444444F88",
    "F4444444449994444999444444444F88", "F4444444449944444499444444444F88",
    "F4444444444444444499444444444F88", "F4444444444444444999444444444F88",
    "F4444444444444449994444444444F88", "F4444444444444499944444444444F88",
    "F4444444444444999444444444444F88", "F4444444444444994444444444444F88",
    "F4444444444444994444444444444F88", "F4444444444444444444444444444F88",
    "F4444444444444994444444444444F88", "F4444444444444994444444444444F88",
    "F4444444444444444444444444444F88", "F444444444E444E44EE4444444444F88",
    "F44444444E4E4E4E4E4E444444444F88", "F44444444E4E4E4E4EE4444444444F88",
    "F44444444EE44E4E4E4E444444444F88", "F444444444EE44E44E4E444444444F88",
    "F4444444444444444444444444444F88", "F4444EE444E444EE4EEE44EE44444F88",
    "F4444E4E4E4E4E4444E44E4444444F88", "F4444EE44EEE44E444E44E4444444F88",
    "F4444E4E4E4E444E44E44E4444444F88", "F4444EE44E4E4EE44EEE44EE44444F88",
    "F4444444444444444444444444444F88", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88",
    "..888888888888888888888888888888", "..888888888888888888888888888888",
};

// The VGA 16-colour palette, 0x00RRGGBB.
constexpr std::array<std::uint32_t, 16> vgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// '4' gives palette entry 4, so 0xFFAA0000; 'E' gives 'E' - 'A' + 10 = 14, so 0xFFFFFF55. The
// alpha byte is added here because the palette holds none. Lower-case hexadecimal letters are not
// recognised and come out transparent.
std::uint32_t pixelOf(char c) {
    if (c >= '0' && c <= '9') return 0xFF000000u | vgaPalette[std::size_t(c - '0')];
    if (c >= 'A' && c <= 'F') return 0xFF000000u | vgaPalette[std::size_t(c - 'A' + 10)];
    return 0; // transparent
}

} // namespace

std::vector<std::uint32_t> programIconPixels() {
    std::vector<std::uint32_t> argb;
    // 32 * 32 = 1024 pixels, so the appends below cause no reallocation.
    argb.reserve(std::size_t(programIconSize) * programIconSize);
    for (const char* row : picture)
        for (int x = 0; x < programIconSize; ++x)
            argb.push_back(pixelOf(row[x]));
    return argb;
}

void registerProgramIcon(HINSTANCE instance) {
    const std::vector<std::uint32_t> argb = programIconPixels();
    const HICON icon = gdi::createIcon(programIconSize, programIconSize, argb.data());
    // When no icon could be made, nothing is registered and the caller is not told. The number 1
    // has to agree with the text "#1" of the main window's icon control.
    if (icon != 0) user::registerIconResource(instance, 1, icon);
}
