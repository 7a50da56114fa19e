// The end of a run after the run-time error report.
#pragma once

// Inside runProgram: unwinds to it with the exit code (the program's code
// never catches the private exception type). Outside: runs the end-of-program
// steps and ends the process with the exit code.
[[noreturn]] void endProgram(int exitCode);

// The end-of-program steps: windows, brushes, classes, measuring context, files.
void endOfProgramSteps();
