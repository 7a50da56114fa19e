// The program's main window as a test finds and reads it: the window, its
// controls, the items of a list, and clicks on an item.
#pragma once

#include "script/script.h"

#include <string>
#include <vector>

namespace testrun {

inline constexpr const char* mainTitle = "QOR-Suchmaschine 2.0";

// The program's main window (a window of the program's own class with the
// program title), or 0.
HWND mainHandle();
// The main window, looked up when a step runs.
script::WindowRef mainRef();
// A control of the main window by id, now and when a step runs.
HWND mainControl(int id);
script::WindowRef controlRef(int id);

// The items of a list box, in its order.
std::vector<std::string> listItems(HWND list);
// The index of an item by its exact text, or -1.
int itemIndex(HWND list, const std::string& text);
// A control id is not a handle (both are small integers): mainControl(id).
std::vector<std::string> listItems(int controlId) = delete;
int itemIndex(int controlId, const std::string& text) = delete;
// The centre of item `index` of a list box, in its client coordinates.
POINT itemPoint(HWND list, int index);

// The current drive and directory, "C:\SUB".
std::string currentDirectory();

// Mouse presses and releases at a client point of `w`, injected now (inside a
// step, where the point can be computed from the window as it is then).
void injectClicks(HWND w, POINT p, int clicks);
// Steps: one or two clicks on the item with this text of a list of the main window.
void clickItem(int listId, const std::string& text, int clicks = 1);
void doubleClickItem(int listId, const std::string& text);

} // namespace testrun
