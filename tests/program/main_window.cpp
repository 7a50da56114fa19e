/*
 * Finds the main window by title and class name and turns it into handles for immediate use or
 * into references that are resolved when a script step runs. List boxes are read through their own
 * messages, so the tests see the text the control really holds. A click on an item is queued as
 * one step that finds the item by text, scrolls to it, computes its centre and injects mouse
 * events at the top-level window's surface.
 */
#include "program/main_window.h"

#include "platform/dos/dos.h"
#include "platform/user/testing.h"

#include <gtest/gtest.h>

namespace testrun {

HWND mainHandle() {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (script::textOf(h) != mainTitle) continue;
        char cls[32] = {};
        GetClassName(h, cls, int(sizeof cls));
        const std::string name(cls);
        // A message box can carry the same title, so the class decides: six characters ending in
        // "QX". The length is tested first because substr(4) throws on a name shorter than four.
        if (name.size() == 6 && name.substr(4) == "QX") return h;
    }
    return 0;
}

script::WindowRef mainRef() {
    return [] { return mainHandle(); };
}

HWND mainControl(int id) {
    const HWND main = mainHandle();
    return main != 0 ? GetDlgItem(main, id) : HWND(0);
}

script::WindowRef controlRef(int id) {
    return script::control(mainRef(), id);
}

std::vector<std::string> listItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT length = SendMessage(list, LB_GETTEXTLEN, WPARAM(i), 0);
        // LB_GETTEXT also writes a terminating zero, hence one extra byte that is cut off again
        // below. An error length of -1 is treated as an empty text.
        std::string text(std::size_t(length > 0 ? length : 0) + 1, '\0');
        SendMessage(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::size_t(length > 0 ? length : 0));
        items.push_back(text);
    }
    return items;
}

int itemIndex(HWND list, const std::string& text) {
    const auto items = listItems(list);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return int(i);
    return -1;
}

POINT itemPoint(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string currentDirectory() {
    char buffer[80] = {};
    dos::getCurrentDirectory(0, buffer);
    const dos::Regs drive = dos::getCurrentDrive();
    // Drive number 2 in the low byte gives 'C'. In the root the buffer is empty, which leaves
    // "C:\".
    return std::string(1, char('A' + (drive.ax & 0xFF))) + ":\\" + buffer;
}

void injectClicks(HWND w, POINT p, int clicks) {
    // Mouse events name a top-level surface and count from its client origin, so the point of a
    // child is converted by way of the screen.
    HWND top = w;
    while (top != 0 && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    POINT screen = p;
    ClientToScreen(w, &screen);
    POINT origin{};
    ClientToScreen(top, &origin);
    display::Event e;
    e.surface = user::surfaceOf(top);
    e.x = screen.x - origin.x;
    e.y = screen.y - origin.y;
    script::backend().advance(600); // never a double click with an earlier click
    // No time is advanced between the rounds, so two clicks make a double click.
    for (int i = 0; i < clicks; ++i) {
        e.type = display::EventType::MouseDown;
        script::backend().inject(e);
        e.type = display::EventType::MouseUp;
        script::backend().inject(e);
    }
}

void clickItem(int listId, const std::string& text, int clicks) {
    script::step(
        [listId, text, clicks] {
            const HWND list = mainControl(listId);
            const int index = itemIndex(list, text);
            ASSERT_GE(index, 0) << text;
            // Scrolling has to come before itemPoint, which takes the rectangle from the current
            // scroll position; an item further down would otherwise lie outside the visible list.
            SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
            injectClicks(list, itemPoint(list, index), clicks);
        },
        "click " + text);
}

void doubleClickItem(int listId, const std::string& text) {
    clickItem(listId, text, 2);
}

} // namespace testrun
