// A guard in front of xkbcommon's lookup of a key's symbols, for the keyboard
// that joins the seat after the program started (see the source for why).
#pragma once

namespace display {

// Looks up xkbcommon's own lookup once, before SDL's Wayland driver can need
// it; false where xkbcommon is not in the process (the guard then answers "no
// symbols"). Calling it also keeps the guard in the program.
bool prepareXkbLayoutGuard();

} // namespace display
