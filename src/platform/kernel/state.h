// The one place that holds the KERNEL state of the stand-in: the global
// memory blocks and the task. kernel::resetKernel() clears it.
#pragma once

#include "platform/windef.h"

#include <string>
#include <vector>

namespace kernel {

struct MemoryBlock {
    std::vector<unsigned char> bytes; // at least one byte, so a pointer is never null
    DWORD size = 0;                   // as asked
    UINT flags = 0;
    int locks = 0;
    bool used = false;
};

struct KernelState {
    std::vector<MemoryBlock> blocks; // index = handle; 0 is never used
    std::vector<HGLOBAL> freeHandles;
    HINSTANCE instance = 0;  // set by InitTask
    std::string commandLine; // the words after the program's name, as InitTask gives them
    // The last WinExec call as given; a child on this host has no window to show.
    std::string lastCommandLine;
    UINT lastShowCommand = 0;
};

KernelState& state();

} // namespace kernel
