// The stand-in's stock icons, drawn here as pixel maps: the stop sign of
// MB_ICONHAND / IDI_HAND and a generic notice icon for the other message boxes.
#include "platform/user/stock_icons.h"

#include "platform/gdi/surface.h"
#include "platform/user/constants.h"
#include "platform/user/resources.h"

#include <array>
#include <cstdint>

namespace user {

namespace {

// Both the number of rows and the length of each row. The compiler rejects a map with too many
// rows, but neither a missing row, which becomes a null pointer, nor a row of the wrong length.
constexpr int kSize = 32;
using PixelMap = std::array<const char*, kSize>;

// '.' transparent, 'K' black, 'W' white, 'R' red, 'B' blue.
// clang-format off
constexpr PixelMap kStopSign = {
    ".........KKKKKKKKKKKKKK.........",
    "........KKWWWWWWWWWWWWKK........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KKWWRRRRRRRRRRRRWWKK......",
    ".....KKWWRRRRRRRRRRRRRRWWKK.....",
    "....KKWWRRRRRRRRRRRRRRRRWWKK....",
    "...KKWWRRRRRRRRRRRRRRRRRRWWKK...",
    "..KKWWRRRRRRRRRRRRRRRRRRRRWWKK..",
    ".KKWWRRRRRRRRRRRRRRRRRRRRRRWWKK.",
    "KKWWRRRRRRRRRRRRRRRRRRRRRRRRWWKK",
    "KWWRRRRRRRRRRRRRRRRRRRRRRRRRRWWK",
    "KWWRRRRRRRRRRRRRRRRRRRRRRRRRRWWK",
    "KWWRRRRWWWRWWWWRRWWRRWWWRRRRRWWK",
    "KWWRRRWRRRRRWWRRWRRWRWRRWRRRRWWK",
    "KWWRRRWRRRRRWWRRWRRWRWRRWRRRRWWK",
    "KWWRRRRWWRRRWWRRWRRWRWWWRRRRRWWK",
    "KWWRRRRRRWRRWWRRWRRWRWRRRRRRRWWK",
    "KWWRRRRRRWRRWWRRWRRWRWRRRRRRRWWK",
    "KWWRRRWWWRRRWWRRRWWRRWRRRRRRRWWK",
    "KWWRRRRRRRRRRRRRRRRRRRRRRRRRRWWK",
    "KWWRRRRRRRRRRRRRRRRRRRRRRRRRRWWK",
    "KWWRRRRRRRRRRRRRRRRRRRRRRRRRRWWK",
    "KKWWRRRRRRRRRRRRRRRRRRRRRRRRWWKK",
    ".KKWWRRRRRRRRRRRRRRRRRRRRRRWWKK.",
    "..KKWWRRRRRRRRRRRRRRRRRRRRWWKK..",
    "...KKWWRRRRRRRRRRRRRRRRRRWWKK...",
    "....KKWWRRRRRRRRRRRRRRRRWWKK....",
    ".....KKWWRRRRRRRRRRRRRRWWKK.....",
    "......KKWWRRRRRRRRRRRRWWKK......",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "........KKWWWWWWWWWWWWKK........",
    ".........KKKKKKKKKKKKKK.........",
};
// clang-format on

// clang-format off
constexpr PixelMap kNotice = {
    "..............KKKK..............",
    "..........KKKKKKKKKKKK..........",
    "........KKKWWWWWWWWWWKKK........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    ".....KKWWWWWWWWWWWWWWWWWWKK.....",
    "....KKWWWWWWWWWWWWWWWWWWWWKK....",
    "....KWWWWWWWWWBBBBWWWWWWWWWK....",
    "...KWWWWWWWWWWBBBBWWWWWWWWWWK...",
    "..KKWWWWWWWWWWBBBBWWWWWWWWWWKK..",
    "..KWWWWWWWWWWWBBBBWWWWWWWWWWWK..",
    ".KKWWWWWWWWWWWWWWWWWWWWWWWWWWKK.",
    ".KWWWWWWWWWWWWWWWWWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWBBBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWBBBBBBWWWWWWWWWWWWK.",
    "KKWWWWWWWWWWWWBBBBWWWWWWWWWWWWKK",
    "KKWWWWWWWWWWWWBBBBWWWWWWWWWWWWKK",
    "KKWWWWWWWWWWWWBBBBWWWWWWWWWWWWKK",
    "KKWWWWWWWWWWWWBBBBWWWWWWWWWWWWKK",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KWWWWWWWWWWWWBBBBWWWWWWWWWWWWK.",
    ".KKWWWWWWWWWWWBBBBWWWWWWWWWWWKK.",
    "..KWWWWWWWWWWWBBBBWWWWWWWWWWWK..",
    "..KKWWWWWWWWWWBBBBWWWWWWWWWWKK..",
    "...KWWWWWWWWBBBBBBBBWWWWWWWWK...",
    "....KWWWWWWWBBBBBBBBWWWWWWWK....",
    "....KKWWWWWWWWWWWWWWWWWWWWKK....",
    ".....KKWWWWWWWWWWWWWWWWWWKK.....",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "........KKKWWWWWWWWWWKKK........",
    "..........KKKKKKKKKKKK..........",
    "..............KKKK..............",
};
// clang-format on

std::uint32_t argbOf(char c) {
    // The values are 0xAARRGGBB. The four letters are fully opaque (alpha 0xFF); there is no
    // partial transparency in these pictures.
    switch (c) {
    case 'K': return 0xFF000000u;
    case 'W': return 0xFFFFFFFFu;
    case 'R': return 0xFFFF0000u;
    // Blue at 0xC0 rather than 0xFF, a darker shade than the pure red of 'R'.
    case 'B': return 0xFF0000C0u;
    // Takes '.' and also a letter that is not in the list, so a typing error in a map shows up as
    // a hole in the picture and not as an error.
    default: return 0x00000000u;
    }
}

// Turns a map into an icon by translating it letter by letter into a 32-bit pixel array, top row
// first and without padding between rows.
HICON iconFromMap(const PixelMap& map) {
    std::array<std::uint32_t, kSize * kSize> argb{};
    // Reads exactly 32 letters of 32 rows without looking for a string's end. In kStopSign, row 3
    // and column 10 hold 'R', so argb[3 * 32 + 10], that is argb[106], becomes 0xFFFF0000.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            argb[std::size_t(y * kSize + x)] = argbOf(map[y][x]);
    return gdi::createIcon(kSize, kSize, argb.data());
}

} // namespace

HICON createStockIcon(StockIcon which) {
    // Whatever is not StopSign gets the notice picture, so a value added to StockIcon needs a case
    // of its own here.
    return iconFromMap(which == StockIcon::StopSign ? kStopSign : kNotice);
}

void registerStockIcons() {
    // Instance 0 stands for the system's own icons, as opposed to a program's. Each call builds
    // another icon and keeps no handle here. Only the stop sign is registered; the notice icon is
    // to be had through createStockIcon alone.
    registerIconResource(0, IDI_HAND_ID, createStockIcon(StockIcon::StopSign));
}

} // namespace user
