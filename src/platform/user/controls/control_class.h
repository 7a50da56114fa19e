// What every built-in control class shares: the C++ objects behind its windows,
// keyed by handle, the window procedure that hands each message to them, and
// its registration as a system class.
//
// An object is made at WM_NCCREATE and let go at WM_NCDESTROY; a message being
// handled keeps its object alive even when the window is destroyed meanwhile
// (a click whose notification makes the parent destroy the button).
#pragma once

#include "platform/user/user.h"

#include <memory>
#include <unordered_map>

namespace user {

template <class Control> class ControlInstances {
  public:
    // Hands a message to the window's object (made on WM_NCCREATE), or to
    // DefWindowProc while the window has none.
    LRESULT dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) objects_[hwnd] = std::make_shared<Control>(hwnd);
        const auto it = objects_.find(hwnd);
        if (it == objects_.end()) return DefWindowProc(hwnd, message, wParam, lParam);
        const std::shared_ptr<Control> keep = it->second;
        const LRESULT result = keep->handle(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            const auto now = objects_.find(hwnd);
            if (now != objects_.end() && now->second == keep) objects_.erase(now);
        }
        return result;
    }

    Control* find(HWND hwnd) const {
        const auto it = objects_.find(hwnd);
        return it == objects_.end() ? nullptr : it->second.get();
    }
    void clear() { objects_.clear(); }

  private:
    std::unordered_map<HWND, std::shared_ptr<Control>> objects_;
};

// The objects of one control class.
template <class Control> ControlInstances<Control>& instancesOf() {
    static ControlInstances<Control> objects;
    return objects;
}

// The window procedure of a control class.
template <class Control>
LRESULT controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return instancesOf<Control>().dispatch(hwnd, message, wParam, lParam);
}

// Registers `name` as a system class run by `Control` (CS_GLOBALCLASS added to
// `style`; no class background, the control paints all of its client area).
// The objects of an earlier run are let go first.
template <class Control> void registerControlClass(const char* name, UINT style, LPCSTR cursor) {
    instancesOf<Control>().clear();
    WNDCLASS wc;
    wc.style = CS_GLOBALCLASS | style;
    wc.lpfnWndProc = controlProc<Control>;
    wc.hCursor = LoadCursor(0, cursor);
    wc.hbrBackground = 0;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

} // namespace user
