// The end of the program after the run-time error report. The report ends the
// program from where the error was raised: nothing is unwound or jumped over.
#pragma once

#include <functional>

// The end-of-program steps: windows, brushes, classes, measuring context, files.
// Safe to run more than once.
void endOfProgramSteps();

// Ends the process with the exit code (std::exit), unless a program-end hook
// is set: then the hook is called and must not return (a test's hook throws
// ProgramEnded, which runProgram catches). Call after the end-of-program steps.
[[noreturn]] void endProgram(int exitCode);

// What a test's hook throws so that its run returns to the test.
struct ProgramEnded {
    int exitCode;
};

// Replaces the end of the process for the runs of a test; an empty hook puts
// std::exit back.
void setProgramEndHook(std::function<void(int exitCode)> hook);
