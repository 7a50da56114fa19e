// The windows' app id on Wayland: the desktop entry's name, so that a shell
// ties them to the entry's name and icon. SDL reads it from its environment
// variable when its video driver starts; the variable is there only for that
// moment, so the programs started from here (the interpreter) do not inherit
// it and are not taken for this one. A value the user set stays as it is.
#pragma once

#include <functional>

namespace display {

// Runs `start` (SDL's video start) with the app id in place; its answer.
bool withWaylandAppId(const std::function<bool()>& start);

} // namespace display
