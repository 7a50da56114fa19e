// Reading the clipboard on X11 without spinning. SDL's own read asks the
// selection's owner and then pumps its events in a busy loop until the answer
// comes or a second has passed, so a slow owner costs a whole CPU meanwhile.
// This read asks on a connection of its own and sleeps on it and on SDL's
// connection; SDL's events are pumped only when something came, so that SDL
// still answers when the owner is this very program.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace display {

struct X11Paste {
    bool done = false;               // false: not on X11, the caller reads through SDL
    std::optional<std::string> text; // UTF-8; "" for an empty clipboard or no answer
};

// `window`: any window of the program on SDL's X connection.
X11Paste readX11Clipboard(SDL_Window* window);

} // namespace display
