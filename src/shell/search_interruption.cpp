/*
 * Ends a tree search on the shared quit flag or on Esc, read from the asynchronous key state.
 */
#include "shell/search_interruption.h"

#include "platform/user/user.h"
#include "services/events.h"
#include "shell/shell_state.h"

void forgetEarlierEscape() {
    // Reading the state clears its pressed-since-last-call bit, which searchInterrupted would
    // otherwise take for a new press.
    GetAsyncKeyState(VK_ESCAPE);
}

void noteCloseRequest() {
    if (eventRecord().kind == EventKind::Close) shellState().quitFlag = true;
}

bool searchInterrupted() {
    return shellState().quitFlag || GetAsyncKeyState(VK_ESCAPE) != 0;
}
