// The program's start-up, main loop and end.
#include "platform/gdi/gdi.h"
#include "shell/long_name_state.h"
#include "shell/long_names.h"
#include "services/windows.h"
#include "shell/directory_lists.h"
#include "shell/interpreter_path.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

void shellMain() {
    // The program's globals start at zero and its texts empty.
    resetShellState();
    resetLongNameState();
    ShellState& state = shellState();
    state.listFont = fontFromSpec("MS Sans Serif, 8,f2");
    state.programTitle = "QOR-Suchmaschine 2.0";
    state.interpreterPath = readInterpreterPath();
    state.longNameMode = longNamesAvailable();
    buildMainWindow(state.longNameMode);
    fillDirectoryAndListingLists();
    fillDriveList();

    mainLoop();

    closeWindow(mainWindow::number);
    deleteFont(state.listFont);
    state.listFont = 0;
}
