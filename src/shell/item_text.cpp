// Reading a list item of the main window through the item text buffer. The
// buffer is 255 blanks before every read; an item that would not fit is read
// whole into a scratch text and cut, so the buffer is never overrun.
#include "shell/item_text.h"

#include "platform/user/user.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

#include <vector>

bool readItemText(int listId, int index) {
    std::string& buffer = shellState().itemTextBuffer;
    buffer.assign(itemTextSize, ' ');
    const HWND list = controlHandle(mainWindow::number, listId);
    if (list == 0 || index < 0) return false;
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length == LB_ERR || length < 0) return false;
    std::vector<char> text(std::size_t(length) + 1, '\0');
    const LRESULT got =
        SendMessage(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    if (got == LB_ERR) return false;
    std::string item(text.data());
    if (item.size() > std::size_t(itemTextSize)) item.resize(itemTextSize);
    buffer = item;
    return true;
}

int selectedItem(int listId) {
    const HWND list = controlHandle(mainWindow::number, listId);
    if (list == 0) return -1;
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : int(index);
}
