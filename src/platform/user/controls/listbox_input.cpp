// The list box's mouse, keyboard and focus handling and its notifications.
#include "platform/text/codepage.h"
#include "platform/user/controls/listbox.h"

#include <algorithm>

namespace user {

namespace {

// Lines the view moves per step of the wheel, as later systems do.
constexpr int kWheelLines = 3;

// Answers of WM_VKEYTOITEM / WM_CHARTOITEM.
constexpr LRESULT kItemDefault = -1;
constexpr LRESULT kItemHandled = -2;

} // namespace

void ListBoxControl::notify(WORD code) const {
    if (!(style_ & LBS_NOTIFY)) return;
    const HWND parent = GetParent(hwnd_);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd_)),
                MAKELPARAM(hwnd_, code));
}

void ListBoxControl::selectByUser(int index, bool notifyAlways) {
    if (!validIndex(index)) return;
    const bool changed = index != selected_;
    setSelection(index);
    ensureVisible(index);
    if (changed || notifyAlways) notify(LBN_SELCHANGE);
}

void ListBoxControl::onSetFocus() {
    focused_ = true;
    invalidateItem(caret_);
    notify(LBN_SETFOCUS);
}

void ListBoxControl::onKillFocus() {
    focused_ = false;
    stopDragging();
    invalidateItem(caret_);
    notify(LBN_KILLFOCUS);
}

void ListBoxControl::stopDragging() {
    if (!dragging_) return;
    dragging_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
}

void ListBoxControl::onLButtonDown(POINT p) {
    if (!IsWindowEnabled(hwnd_)) return;
    // A click gives the focus, also to a list that Tab does not reach; its
    // LBN_SETFOCUS thus comes before the click's LBN_SELCHANGE.
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    if (!IsWindow(hwnd_)) return;
    dragging_ = true;
    SetCapture(hwnd_);
    // Every click on an item reports it, also on the item already selected, so
    // the first click of a double click always gives LBN_SELCHANGE.
    const int index = itemAt(p);
    if (index >= 0) selectByUser(index, true);
}

void ListBoxControl::onLButtonDblClk(POINT p) {
    if (!IsWindowEnabled(hwnd_)) return;
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    const int index = itemAt(p);
    if (index < 0) return;
    selectByUser(index, false);
    notify(LBN_DBLCLK);
}

void ListBoxControl::onMouseMove(POINT p) {
    if (!dragging_) return;
    if (GetCapture() != hwnd_) {
        dragging_ = false;
        return;
    }
    if (items_.empty()) return;
    // Above or below the list the selection moves on by one item per move.
    RECT client;
    GetClientRect(hwnd_, &client);
    int index;
    if (p.y < client.top)
        index = std::max(0, top_ - 1);
    else if (p.y >= client.bottom)
        index = std::min(items_.size() - 1, top_ + visibleCount());
    else
        index = std::min(items_.size() - 1, top_ + p.y / itemHeight_);
    if (index != selected_) selectByUser(index, false);
}

void ListBoxControl::onLButtonUp() {
    stopDragging();
}

void ListBoxControl::onMouseWheel(int steps) {
    // The wheel moves the view only; the selection stays where it is.
    if (IsWindowEnabled(hwnd_)) setTop(top_ - steps * kWheelLines);
}

bool ListBoxControl::scrollsSideways() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return (style_ & WS_HSCROLL) && extent_ > client.right - client.left;
}

// With LBS_WANTKEYBOARDINPUT the parent may act on a key first: -2 means it
// did, a value of 0 or more names the item to select, -1 leaves the key here.
// lParam: the list low, the current item from bit 16 up (its low 16 bits are
// the old high word; the whole int follows above them for longer lists).
bool ListBoxControl::askParentForItem(UINT message, WORD code) {
    if (!(style_ & LBS_WANTKEYBOARDINPUT)) return false;
    const HWND parent = GetParent(hwnd_);
    if (!parent) return false;
    const LPARAM where = LPARAM(hwnd_) | (static_cast<LPARAM>(caret_) << 16);
    const LRESULT answer = SendMessage(parent, message, code, where);
    if (answer == kItemDefault) return false;
    if (answer != kItemHandled) selectByUser(static_cast<int>(answer), false);
    return true;
}

void ListBoxControl::onKeyDown(WORD key) {
    if (!IsWindowEnabled(hwnd_)) return;
    if (askParentForItem(WM_VKEYTOITEM, key)) return;
    const int count = items_.size();
    if (count == 0) return;
    if ((key == VK_LEFT || key == VK_RIGHT) && scrollsSideways()) {
        onHScroll(key == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
        return;
    }
    // Without a selection the first step selects the current item.
    const bool none = selected_ < 0;
    const int from = none ? std::clamp(caret_, 0, count - 1) : selected_;
    const int page = std::max(1, visibleCount() - 1);
    int to;
    switch (key) {
    case VK_UP:
    case VK_LEFT: to = none ? from : from - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = none ? from : from + 1; break;
    case VK_PRIOR: to = none ? from : from - page; break;
    case VK_NEXT: to = none ? from : from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
    }
    to = std::clamp(to, 0, count - 1);
    if (to != selected_)
        selectByUser(to, false);
    else
        ensureVisible(to);
}

int ListBoxControl::nextStartingWith(BYTE c) const {
    const int count = items_.size();
    const unsigned char wanted = text::ansiUpper(c);
    const int first = selected_ + 1; // after the selection, round to the start
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const text::CompactText& t = items_.at(i).text;
        if (!t.empty() && text::ansiUpper(static_cast<unsigned char>(t[0])) == wanted) return i;
    }
    return -1;
}

void ListBoxControl::onChar(BYTE c) {
    if (!IsWindowEnabled(hwnd_)) return;
    if (askParentForItem(WM_CHARTOITEM, c)) return;
    if (c < 0x20) return; // Enter, Esc, Tab belong to the dialog
    const int index = nextStartingWith(c);
    if (index >= 0 && index != selected_) selectByUser(index, false);
}

} // namespace user
