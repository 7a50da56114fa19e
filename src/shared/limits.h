// The lengths the program keeps to, in bytes of code page 1252 text.
#pragma once

#include <cstddef>

// Names and paths handed to the DOS services are cut to this length.
inline constexpr std::size_t pathLimit = 240;
// Window titles, the texts of controls as they are created and message-box
// texts are cut to this length.
inline constexpr std::size_t windowTextLimit = 240;
// List items, list patterns and the interpreter's command line are cut to
// this length; the item text buffer holds this many characters.
inline constexpr std::size_t listTextLimit = 255;
// No text the program keeps grows beyond this length.
inline constexpr std::size_t textLimit = 32760;
