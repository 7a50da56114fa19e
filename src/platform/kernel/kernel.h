// KERNEL calls of the stand-in: profile strings, program start, task start-up,
// global memory, handle count.
#pragma once

#include "platform/windef.h"

#include <string>

// Profile strings; a bare file name is looked up in the Windows directory
// ($QOR_WINDIR, else $XDG_CONFIG_HOME, else ~/.config), case-insensitively.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName);
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// Starts a program; result > 31 on success, else the old error numbers (2 file not found ...).
UINT WinExec(LPCSTR commandLine, UINT show);

UINT SetHandleCount(UINT count);

// Task start-up: the instance handle (different for copies running at once),
// the command line and the show command given to the program.
struct TaskInfo {
    HINSTANCE instance = 0;
    const char* commandLine = "";
    int showCommand = 1;
};
BOOL InitTask(TaskInfo* info);
BOOL InitApp(HINSTANCE instance);

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = 0x0042;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem); // 0 on success
DWORD GlobalSize(HGLOBAL mem);

namespace kernel {
// The Windows directory as a host path.
std::string windowsDirectory();
// The process's arguments become the task's command line: the words after
// the program's name, separated by one blank, as InitTask gives them.
void setCommandLine(int argc, const char* const* argv);
// Resets task, memory and profile state (tests).
void resetKernel();
// The command line and show command of the last WinExec call (tests).
const std::string& lastWinExecCommandLine();
UINT lastWinExecShowCommand();
} // namespace kernel
