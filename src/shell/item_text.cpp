// Reading a list item of the main window through the item text buffer. The
// item's length is asked first, so an item that would not fit is never read
// into the buffer.
#include "shell/item_text.h"

#include "platform/user/user.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <vector>

bool readItemText(int listId, int index) {
    std::string& buffer = shellState().itemTextBuffer;
    buffer.assign(listTextLimit, ' ');
    const HWND list = controlHandle(mainWindow::number, listId);
    if (list == 0 || index < 0) return false;
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length == LB_ERR || length < 0 || std::size_t(length) >= listTextLimit) return false;
    std::vector<char> text(listTextLimit + 1, '\0');
    const LRESULT got =
        SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    if (got == LB_ERR) return false;
    buffer = text.data();
    return true;
}

int selectedItem(int listId) {
    const HWND list = controlHandle(mainWindow::number, listId);
    if (list == 0) return -1;
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : int(index);
}
