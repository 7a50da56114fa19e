// Helpers for scripted runs of the real program in the search command tests: reading
// the main window's lists, status line and widths while a step runs.
#pragma once

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "services/windows.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <string>
#include <vector>

namespace searchtest {

constexpr const char* title = testrun::mainTitle;

using testrun::controlRef;
using testrun::listItems;
using testrun::mainControl;
using testrun::mainRef;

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
