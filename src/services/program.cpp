// Start-up and end of the program: the layer's classes, measuring context and
// screen size before the program's first statement, the end-of-program steps
// after its last (or after the run-time error report).
#include "services/program.h"

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "services/error_report.h"
#include "services/events.h"
#include "services/layer_state.h"
#include "services/program_end.h"
#include "services/program_icon.h"
#include "services/window_procedure.h"
#include "services/windows.h"
#include "shared/error_numbers.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::function<void(int)> programEndHook;

constexpr UINT plainClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
constexpr UINT windowClassStyle = plainClassStyle | CS_SAVEBITS;
constexpr int dialogDataBytes = 30;

std::string className(HINSTANCE instance, const char* suffix) {
    char name[16] = {};
    std::snprintf(name, sizeof name, "%04x%s", unsigned(instance), suffix);
    return name;
}

void registerClasses(LayerState& s) {
    const HICON icon = LoadIcon(s.instance, MAKEINTRESOURCE(1));
    s.plainClass = className(s.instance, "QW");
    s.windowClass = className(s.instance, "QX");
    WNDCLASS wc{};
    wc.lpfnWndProc = layerWindowProcedure;
    wc.cbClsExtra = dialogDataBytes;
    wc.cbWndExtra = dialogDataBytes;
    wc.hInstance = s.instance;
    wc.hIcon = icon;
    wc.hCursor = 0;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.style = plainClassStyle;
    wc.lpszClassName = s.plainClass.c_str();
    RegisterClass(&wc);
    wc.style = windowClassStyle;
    wc.lpszClassName = s.windowClass.c_str();
    RegisterClass(&wc);
    s.classesRegistered = true;
}

// An integer division by zero ends in the error report (error 1), shown from
// the handler itself, which never returns: returning would repeat the
// division, and a jump or an exception out of a signal handler would leave the
// frames below it undefined. The fault is synchronous, raised by a division of
// the program on its one thread, so the report does not break into a library
// call in progress; the process then ends with std::_Exit.
extern "C" void onDivisionFault(int) {
    reportFault(errorDivisionByZero);
}

void startLayer() {
    resetLayerState();
    LayerState& s = layerState();
    TaskInfo task{};
    InitTask(&task);
    InitApp(task.instance);
    s.instance = task.instance;
    s.commandLine = task.commandLine != nullptr ? task.commandLine : "";

    registerProgramIcon(s.instance);
    registerClasses(s);
    s.arrowCursor = LoadCursor(0, IDC_ARROW());
    s.measuringContext = CreateCompatibleDC(0);
    SetHandleCount(24);
    RECT desktop{};
    GetClientRect(GetDesktopWindow(), &desktop);
    s.screenWidth = desktop.right - desktop.left;
    s.screenHeight = desktop.bottom - desktop.top;
    eventRecord() = EventRecord{};
}

} // namespace

void endOfProgramSteps() {
    LayerState& s = layerState();
    for (int n = 0; n < windowSlots; ++n) {
        WindowSlot& slot = s.slots[std::size_t(n)];
        if (slot.window != 0 && IsWindow(slot.window)) closeWindow(n);
        slot.window = 0;
        if (slot.backgroundBrush != 0) DeleteObject(slot.backgroundBrush);
        slot.backgroundBrush = 0;
    }
    if (s.classesRegistered) {
        UnregisterClass(s.windowClass.c_str(), s.instance);
        UnregisterClass(s.plainClass.c_str(), s.instance);
        s.classesRegistered = false;
    }
    if (s.measuringContext != 0) DeleteDC(s.measuringContext);
    s.measuringContext = 0;
    dos::closeAllFiles();
}

void endProgram(int exitCode) {
    if (programEndHook) programEndHook(exitCode);
    std::exit(exitCode);
}

void setProgramEndHook(std::function<void(int exitCode)> hook) {
    programEndHook = std::move(hook);
}

int runProgram(const std::function<void()>& programBody) {
    startLayer();
    // Routes the division fault while the run lasts, also when an exception
    // (a test's end of the run) leaves it.
    struct FaultRoute {
        void (*previousHandler)(int) = std::signal(SIGFPE, onDivisionFault);
        FaultRoute() = default;
        ~FaultRoute() {
            std::signal(SIGFPE, previousHandler == SIG_ERR ? SIG_DFL : previousHandler);
        }
        FaultRoute(const FaultRoute&) = delete;
        FaultRoute& operator=(const FaultRoute&) = delete;
    } route;
    int exitCode = 0;
    try {
        programBody();
    } catch (const ProgramEnded& end) {
        exitCode = end.exitCode;
    } catch (...) {
        endOfProgramSteps();
        throw;
    }
    endOfProgramSteps();
    return exitCode & 0xFF;
}

int screenWidth() {
    return layerState().screenWidth;
}
int screenHeight() {
    return layerState().screenHeight;
}
HINSTANCE programInstance() {
    return layerState().instance;
}
