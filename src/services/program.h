// Start and end of the program: the layer's start-up before the program's
// first statement and its end-of-program steps after the last.
#pragma once

#include "platform/windef.h"

#include <functional>

// Runs the layer's start-up, then programBody, then the end-of-program steps,
// and returns 0. A reported error ends the process from where it is raised
// (program_end.h); only under a test's program-end hook does the run come
// back here, with the low 8 bits of the error number as the result.
int runProgram(const std::function<void()>& programBody);

// The desktop's client size, stored at start-up.
int screenWidth();
int screenHeight();

// The program's instance handle, stored at start-up.
HINSTANCE programInstance();
