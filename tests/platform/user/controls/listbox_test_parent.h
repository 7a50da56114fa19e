// A parent window for the list box and scroll bar tests: it records the
// notifications and scroll messages its children send, and may answer
// WM_CTLCOLOR with a brush of the test's choosing.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "script/recording_window.h"
#include "script/script.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace listtest {

struct Note {
    UINT message = 0;  // WM_COMMAND, WM_VSCROLL or WM_HSCROLL
    WORD idOrCode = 0; // WM_COMMAND: the control id; scroll messages: the scroll code
    WORD code = 0;     // WM_COMMAND: the notification; scroll messages: the position
    HWND from = 0;     // the control's handle (0 from a window's own bar)
    HWND to = 0;       // the window that got the message
};

struct ParentState {
    std::vector<Note> notes;
    HBRUSH ctlBrush = 0; // answer to WM_CTLCOLOR when set
    COLORREF ctlText = 0;
    HWND top = 0; // the top-level parent; the message loop ends when it goes
    std::function<void(WORD code)> onScroll; // acts on each scroll message after recording it
    // Answers WM_VKEYTOITEM / WM_CHARTOITEM (message, key or character) when set.
    std::function<LRESULT(UINT message, WPARAM key)> onItemKey;
    LPARAM itemKeyWhere = 0; // lParam of the last WM_VKEYTOITEM / WM_CHARTOITEM
};

inline ParentState& parentState() {
    static ParentState s;
    return s;
}

inline std::vector<Note>& notes() {
    return parentState().notes;
}

// What the parent does beyond recording: notifications and scroll messages
// noted, item keys and colours answered as the test asks, the loop ended
// when the top-level parent goes.
inline bool parentAnswer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    ParentState& s = parentState();
    switch (message) {
    case WM_COMMAND:
        s.notes.push_back(Note{message, LOWORD(wParam), HIWORD(lParam), LOWORD(lParam), hwnd});
        *result = 0;
        return true;
    case WM_VSCROLL:
    case WM_HSCROLL:
        s.notes.push_back(Note{message, LOWORD(wParam), LOWORD(lParam), HIWORD(lParam), hwnd});
        if (s.onScroll) s.onScroll(wParam);
        *result = 0;
        return true;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        s.itemKeyWhere = lParam;
        *result = s.onItemKey ? s.onItemKey(message, wParam) : -1;
        return true;
    case WM_DESTROY:
        if (hwnd == s.top) PostQuitMessage(0);
        return false;
    case WM_CTLCOLOR:
        if (!s.ctlBrush) return false;
        SetTextColor(static_cast<HDC>(wParam), s.ctlText);
        *result = s.ctlBrush;
        return true;
    default: return false;
    }
}

inline void registerRecordingClass() {
    script::registerRecordingClass("ListsTestParent", COLOR_BTNFACE);
    script::answerWith(parentAnswer);
}

// A fresh platform and a shown top-level recording window.
inline HWND freshParent(int width = 400, int height = 300) {
    script::resetPlatform();
    parentState() = ParentState{};
    registerRecordingClass();
    const HWND parent = CreateWindow("ListsTestParent", "Lists", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                     width, height, 0, 0, 0, nullptr);
    parentState().top = parent;
    return parent;
}

// A child of the recording class (it records the messages of its own bars).
inline HWND recordingChild(HWND parent, DWORD style, RECT r, int id) {
    return CreateWindow("ListsTestParent", "", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, parent, static_cast<HMENU>(id), 0,
                        nullptr);
}

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS |
                             LBS_SORT | LBS_NOTIFY; // the program's lists, without WS_HSCROLL

inline HWND makeList(HWND parent, DWORD style, RECT r, int id = 101) {
    return CreateWindow("ListBox", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                        parent, static_cast<HMENU>(id), 0, nullptr);
}

inline LRESULT add(HWND list, const std::string& text) {
    return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline std::string itemText(HWND list, int index) {
    char buffer[512];
    const LRESULT n =
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return n < 0 ? std::string("<LB_ERR>") : std::string(buffer, static_cast<std::size_t>(n));
}

inline std::vector<std::string> allItems(HWND list) {
    std::vector<std::string> out;
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        out.push_back(itemText(list, i));
    return out;
}

// The notification codes that reached the parent by WM_COMMAND, in order.
inline std::vector<WORD> commandCodes() {
    std::vector<WORD> codes;
    for (const Note& n : notes())
        if (n.message == WM_COMMAND) codes.push_back(n.code);
    return codes;
}

// Ends a script run: the close box destroys the top-level parent, whose
// WM_DESTROY ends the message loop of script::messageLoop.
inline void quitStep() {
    script::closeBox(script::window(parentState().top));
}

// Runs the script's steps on a plain message loop.
inline void runSteps() {
    quitStep();
    script::run([] { script::messageLoop(); });
}

} // namespace listtest
