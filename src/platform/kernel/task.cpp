// Task start-up, the handle count and the kernel state's owner.
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/state.h"

#include <unistd.h>

namespace kernel {

KernelState& state() {
    static KernelState s;
    return s;
}

void resetKernel() {
    state() = KernelState{};
}

const std::string& lastWinExecCommandLine() {
    return state().lastCommandLine;
}

UINT lastWinExecShowCommand() {
    return state().lastShowCommand;
}

void setCommandLine(int argc, const char* const* argv) {
    std::string& line = state().commandLine;
    line.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
}

} // namespace kernel

BOOL InitTask(TaskInfo* info) {
    kernel::KernelState& s = kernel::state();
    if (s.instance == 0) {
        // From the process id, so that copies running at once differ; never 0.
        auto pid = static_cast<unsigned>(::getpid());
        s.instance = HINSTANCE((pid ^ (pid >> 16)) & 0xFFFF);
        if (s.instance == 0) s.instance = 1;
    }
    if (info) {
        info->instance = s.instance;
        info->commandLine = s.commandLine.c_str();
        info->showCommand = 1; // SW_SHOWNORMAL
    }
    return TRUE;
}

BOOL InitApp(HINSTANCE instance) {
    return instance != 0 ? TRUE : FALSE;
}

UINT SetHandleCount(UINT count) {
    return UINT(dos::setHandleCount(int(count)));
}
