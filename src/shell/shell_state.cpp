// The one instance of the shell's shared state.
#include "shell/shell_state.h"

namespace {
ShellState state;
}

ShellState& shellState() {
    return state;
}

void resetShellState() {
    state = ShellState{};
}
