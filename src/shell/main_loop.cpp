// The main loop and its dispatch table.
#include "shell/main_loop.h"

#include "platform/user/user.h"
#include "services/events.h"
#include "shell/command_handlers.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

// Maps a control id to its handler; mainLoop calls it for each WM_COMMAND that waitEvent leaves in
// the event record. The directory and drive lists react only to a double click, so merely moving
// the selection changes nothing.
void dispatchCommand(WORD id, BYTE notification) {
    switch (id) {
    case mainWindow::searchButton: startSearch(); break;
    case mainWindow::quitButton: quit(); break;
    case mainWindow::viewButton: viewSelectedResult(); break;
    case mainWindow::directoryList:
        if (notification == LBN_DBLCLK) changeDirectory();
        break;
    case mainWindow::driveList:
        if (notification == LBN_DBLCLK) changeDrive();
        break;
    case mainWindow::infoButton: showInfoBox(); break;
    case mainWindow::launchButton: launchInterpreter(); break;
    default: break; // lists, search field, check boxes and status line have no handler
    }
}

void mainLoop() {
    ShellState& state = shellState();
    while (true) {
        waitEvent();
        const EventRecord& event = eventRecord();
        if (event.kind == EventKind::Close) state.quitFlag = true;
        if (event.message == WM_COMMAND) dispatchCommand(event.wParam, LOBYTE(event.lParamHigh));
        // Tested last, so that both a close event and a quit command handled in this turn end the
        // loop before it waits again.
        if (state.quitFlag) break;
    }
}
