// Relations between windows, window words and window procedures.
#include "platform/user/core_state.h"
#include "platform/user/paint.h"
#include "platform/user/procedures.h"
#include "platform/user/window_geometry.h"

#include <algorithm>
#include <cstring>

namespace user {

// A procedure pointer may not fit a 32-bit LONG, so its one-based place in core().procIds stands
// for it, and 0 stands for null. The first procedure seen gets 1, the next new one 2. The list is
// searched before it grows, so the same procedure keeps its number; reordering or removing entries
// would break numbers already handed out.
LONG procToLong(WNDPROC proc) {
    if (proc == nullptr) return 0;
    auto& ids = core().procIds;
    const auto it = std::find(ids.begin(), ids.end(), proc);
    if (it != ids.end()) return LONG(it - ids.begin()) + 1;
    ids.push_back(proc);
    return LONG(ids.size());
}

// The reverse of procToLong: with two entries, 2 gives ids[1], while 0, 3 and negative values give
// null.
WNDPROC longToProc(LONG value) {
    const auto& ids = core().procIds;
    if (value <= 0 || std::size_t(value) > ids.size()) return nullptr;
    return ids[std::size_t(value) - 1];
}

namespace {

// A parent that is 0 or no longer exists leads to the top-level list, so the result is never null.
// It points to the live list, not a copy.
const std::vector<HWND>* siblingsOf(const Window* w) {
    if (Window* p = findWindow(w->parent)) return &p->children;
    return &core().topLevels;
}

// A style change of WS_VISIBLE by SetWindowLong still keeps the paint state right.
void applyStyle(Window* w, DWORD style) {
    // The old visibility must be taken before the style is overwritten, because only a change of
    // that bit touches the paint state.
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    w->style = style;
    const bool visible = (style & WS_VISIBLE) != 0;
    if (wasVisible && !visible) validateTree(w);
    if (!wasVisible && visible) invalidateWindowFrame(w);
}

} // namespace

} // namespace user

using user::core;
using user::findWindow;

// Only direct children are searched, and the first match in list order wins. The id is cut to 16
// bits, so -1 looks for 65535.
HWND GetDlgItem(HWND dialog, int id) {
    user::Window* d = findWindow(dialog);
    if (!d) return 0;
    for (HWND c : d->children) {
        user::Window* w = findWindow(c);
        if (w && w->id == WORD(id)) return c;
    }
    return 0;
}

int GetDlgCtrlID(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    return w ? w->id : 0;
}

HWND GetParent(HWND hwnd) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    // A window without a parent reports its owner instead, which is 0 if it has none.
    return w->parent != 0 ? w->parent : w->owner;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    if (relation == GW_CHILD) {
        // Top-level windows are kept in core().topLevels rather than among the desktop's children,
        // so the desktop needs its own case.
        if (hwnd == core().desktop) return core().topLevels.empty() ? 0 : core().topLevels.front();
        return w->children.empty() ? 0 : w->children.front();
    }
    if (relation == GW_OWNER) return w->owner;
    const std::vector<HWND>& list = *user::siblingsOf(w);
    const auto it = std::find(list.begin(), list.end(), hwnd);
    // This check keeps the iterator steps below valid and guarantees a non-empty list for front
    // and back.
    if (it == list.end()) return 0;
    switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it + 1 == list.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == list.begin()) ? 0 : *(it - 1);
    default: return 0;
    }
}

// The search goes to any depth, but a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
    return hwnd != parent && user::isSelfOrDescendant(parent, hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow() {
    return user::desktopWindow();
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // The buffer holds an empty string even if the window's procedure ignores WM_GETTEXT.
    buffer[0] = '\0';
    return int(SendMessage(hwnd, WM_GETTEXT, WPARAM(std::min(size, 0xFFFF)),
                           reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return int(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG GetWindowLong(HWND hwnd, int offset) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    switch (offset) {
    case GWL_STYLE: return LONG(w->style);
    case GWL_EXSTYLE: return LONG(w->exStyle);
    case GWL_WNDPROC: return user::procToLong(w->proc);
    case GWW_ID: return w->id;
    case GWW_HINSTANCE: return w->instance;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    default: break;
    }
    // All four bytes must fit: with 8 extra bytes, offset 4 works and 5 gives 0. The sign test is
    // needed because -1 converted to size_t plus 4 wraps to 3 and would pass.
    if (offset < 0 || std::size_t(offset) + 4 > w->extra.size()) return 0;
    DWORD v = 0;
    // The offset need not be a multiple of four, so the bytes are copied rather than read through
    // a DWORD pointer.
    std::memcpy(&v, w->extra.data() + offset, 4);
    return LONG(v);
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    // Read before any change. For GWL_WNDPROC this also enters the current procedure in the id
    // list, so the returned number can later restore it.
    const LONG old = GetWindowLong(hwnd, offset);
    switch (offset) {
    case GWL_STYLE: user::applyStyle(w, DWORD(value)); return old;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); return old;
    case GWL_WNDPROC:
        // A number that longToProc does not know, 0 included, leaves the current procedure in
        // place.
        if (WNDPROC p = user::longToProc(value)) w->proc = p;
        return old;
    case GWW_ID: w->id = WORD(value); return old;
    case GWW_HINSTANCE: w->instance = HINSTANCE(value); return old;
    default: break;
    }
    if (offset < 0 || std::size_t(offset) + 4 > w->extra.size()) return 0;
    const DWORD v = DWORD(value);
    std::memcpy(w->extra.data() + offset, &v, 4);
    return old;
}

WORD GetWindowWord(HWND hwnd, int offset) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    if (offset < 0) return WORD(GetWindowLong(hwnd, offset));
    if (std::size_t(offset) + 2 > w->extra.size()) return 0;
    // The low byte comes first: bytes 0x34, 0x12 read as 0x1234. SetWindowWord stores them in the
    // same order.
    return WORD(w->extra[std::size_t(offset)] | (w->extra[std::size_t(offset) + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value) {
    user::Window* w = findWindow(hwnd);
    if (!w) return 0;
    // The word is widened with zeros, so a 32-bit item written this way loses its upper half.
    if (offset < 0) return WORD(SetWindowLong(hwnd, offset, value));
    if (std::size_t(offset) + 2 > w->extra.size()) return 0;
    const WORD old = GetWindowWord(hwnd, offset);
    w->extra[std::size_t(offset)] = BYTE(value & 0xFF);
    w->extra[std::size_t(offset) + 1] = BYTE(value >> 8);
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null procedure, such as longToProc gives for an unknown number, yields 0 instead of a call
    // through null.
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}
