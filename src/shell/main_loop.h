// The main loop: one event per turn, commands of window 1 to their handlers.
#pragma once

#include "platform/windef.h"

void mainLoop();
// Runs the handler of a command of window 1 (low 8 bits of the notification).
void dispatchCommand(WORD id, BYTE notification);
