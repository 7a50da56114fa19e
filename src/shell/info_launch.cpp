// The Info box and the start of the QOR-Basic interpreter on a result.
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "services/windows.h"
#include "shell/command_handlers.h"
#include "shell/info_text.h"
#include "shell/interpreter_command.h"
#include "shell/item_text.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

std::string infoText() {
    std::string text =
        "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings ";
    text += "und ist f\xFCr alle QOR-Basic-Programmierer frei. \xC4nderungen bitte vermerken. ";
    text += infoCreditLine;
    return text;
}

void showInfoBox() {
    messageBox(infoText(), shellState().programTitle, MB_OK);
}

void launchInterpreter() {
    const int index = selectedItem(mainWindow::resultList);
    if (!readItemText(mainWindow::resultList, index)) return;
    ShellState& state = shellState();
    state.currentListing = state.itemTextBuffer;
    // A listing that cannot reach the interpreter whole, as one argument, is
    // not handed over, as when the start fails.
    const std::optional<std::string> commandLine =
        interpreterCommandLine(state.interpreterPath, state.currentListing);
    if (!commandLine) return;
    // The interpreter runs on its own; whether it could start is not looked at.
    WinExec(commandLine->c_str(), SW_SHOWNORMAL);
}
