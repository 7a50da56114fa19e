// Helpers for scripted runs of the real program in the search tests: reading
// the main window's lists, status line and widths while a step runs.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "search/search_state.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/program_run.h"
#include "shell/shell_state.h"

#include <string>
#include <vector>

namespace searchtest {

constexpr const char* title = "QOR-Suchmaschine 2.0";

inline script::WindowRef mainRef() {
    return script::topLevel(title);
}
inline script::WindowRef controlRef(int id) {
    return script::control(mainRef(), id);
}
inline HWND mainControl(int id) {
    return controlHandle(mainWindow::number, id);
}

inline std::vector<std::string> listItems(int id) {
    const HWND list = mainControl(id);
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const auto length = SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0);
        std::string text(std::size_t(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::size_t(length));
        items.push_back(text);
    }
    return items;
}

inline int extentOf(int id) {
    return int(SendMessage(mainControl(id), LB_GETHORIZONTALEXTENT, 0, 0));
}
inline int selectionOf(int id) {
    return int(SendMessage(mainControl(id), LB_GETCURSEL, 0, 0));
}
inline std::string statusText() {
    return script::textOf(mainControl(mainWindow::statusLine));
}

// The widest of the texts in the list font, as the program measures them.
inline int widestInListFont(const std::vector<std::string>& texts) {
    selectMeasureFont(shellState().listFont);
    int widest = 0;
    for (const std::string& t : texts)
        widest = std::max(widest, textWidth(t));
    selectMeasureFont(SYSTEM_FONT);
    return widest;
}

// The ids that a search disables one by one, in order.
inline const std::vector<int>& lockedIds() {
    static const std::vector<int> ids = {1, 2, 100, 101, 102, 103, 105, 110, 113};
    return ids;
}

// True when every control of lockedIds() has the given state.
inline bool lockedControlsEnabled(bool enabled) {
    for (int id : lockedIds())
        if (bool(IsWindowEnabled(mainControl(id))) != enabled) return false;
    return true;
}

// Top-level windows shown on the headless screen.
inline int visibleSurfaces() {
    int n = 0;
    for (const auto& [id, s] : script::backend().surfaces())
        n += s.visible;
    return n;
}

// Replaces the search field's text by typing, as the user would.
inline void retype(const std::string& utf8) {
    script::click(controlRef(mainWindow::searchField));
    script::key(VK_HOME);
    script::key(VK_END, script::Shift);
    script::key(VK_DELETE);
    if (!utf8.empty()) script::type(utf8);
}

inline void setBox(int id, bool checked) {
    script::step([id, checked] { setCheck(mainWindow::number, id, checked ? 1 : 0); },
                 "set box " + std::to_string(id));
}

} // namespace searchtest
