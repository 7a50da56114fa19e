// Start and end of the program: the layer's start-up before the program's
// first statement and its end-of-program steps after the last.
#pragma once

#include "platform/windef.h"

// Runs the layer's start-up, then programBody, then the end-of-program steps,
// and returns the exit code (0, or the low 8 bits of a reported error number).
//
// reportError ends a run by throwing a private exception type that only
// runProgram catches; the program's own code never catches anything, so the
// error ends the body wherever it happens. Outside runProgram reportError ends
// the process with the exit code instead.
int runProgram(void (*programBody)());

// The desktop's client size, stored at start-up.
int screenWidth();
int screenHeight();

// The program's instance handle, stored at start-up.
HINSTANCE programInstance();
