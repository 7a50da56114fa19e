/*
 * Replaces the clipboard's content with the text box's selection and returns the focus to the box.
 */
#include "viewer/copy_selection.h"

#include "platform/user/user.h"
#include "services/error_report.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
#include "viewer/viewer_state.h"

namespace viewer {

void copySelection() {
    if (!OpenClipboard(0)) reportError(errorClipboardHeld);
    EmptyClipboard();
    // Must come before WM_COPY: the edit control opens the clipboard itself.
    CloseClipboard();
    HWND box = controlHandle(windowNumber, textBox);
    SendMessage(box, WM_COPY, 0, 0);
    SetFocus(box);
}

} // namespace viewer
