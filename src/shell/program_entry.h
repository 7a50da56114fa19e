// The program's own entry: start-up, main loop and end (run by runProgram).
#pragma once

void shellMain();
