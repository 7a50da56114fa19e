// The list box's window procedure and its items and selection.
#include "platform/user/controls/listbox.h"

#include "platform/gdi/gdi.h"
#include "platform/text/codepage.h"
#include "platform/user/controls/control_class.h"
#include "platform/user/controls/controls.h"
#include "platform/user/controls/dir_list.h"
#include "platform/user/controls/mouse_point.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace user {

namespace {

// An index is a whole int in wParam (WPARAM(-1) is -1), so lists of any
// length are addressed past 32,767 and 65,535.
int indexOf(WPARAM wParam) {
    return static_cast<std::int32_t>(wParam);
}

// Cuts the text to the prefix's length before comparing, so "abcd" with the prefix "AB" compares
// "ab" with "AB".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    return text::ansiCompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

LRESULT ListBoxControl::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_PAINT: onPaint(); return 0;
    case WM_NCPAINT: // the frame holds the bars
        DefWindowProc(hwnd_, message, wParam, lParam);
        // Cleared only after DefWindowProc has drawn the frame, because that is what brings the
        // bars up to date.
        barsStale_ = false;
        return 0;
    case WM_ERASEBKGND: return 1; // WM_PAINT covers every pixel
    case WM_SIZE: onSize(); return 0;
    case WM_ENABLE: invalidateAll(); return 0;
    case WM_SETFONT: return onSetFont(static_cast<HFONT>(wParam), lParam != 0);
    case WM_GETFONT: return font_;
    case WM_SETREDRAW: return onSetRedraw(wParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: onSetFocus(); return 0;
    case WM_KILLFOCUS: onKillFocus(); return 0;
    case WM_LBUTTONDOWN: onLButtonDown(mousePoint(lParam)); return 0;
    case WM_LBUTTONDBLCLK: onLButtonDblClk(mousePoint(lParam)); return 0;
    case WM_MOUSEMOVE: onMouseMove(mousePoint(lParam)); return 0;
    case WM_LBUTTONUP: onLButtonUp(); return 0;
    case WM_CANCELMODE: stopDragging(); return 0;
    // The step count is a signed byte, so 0xFF means one step in the negative direction.
    case WM_MOUSEWHEEL: onMouseWheel(static_cast<std::int8_t>(HIBYTE(wParam))); return 0;
    case WM_KEYDOWN: onKeyDown(wParam); return 0;
    case WM_CHAR: onChar(static_cast<BYTE>(wParam)); return 0;
    case WM_VSCROLL: onVScroll(wParam, static_cast<std::int16_t>(LOWORD(lParam))); return 0;
    case WM_HSCROLL: onHScroll(wParam, static_cast<std::int16_t>(LOWORD(lParam))); return 0;

    case LB_ADDSTRING: return onAddString(reinterpret_cast<LPCSTR>(lParam));
    case LB_INSERTSTRING: return onInsertString(indexOf(wParam), reinterpret_cast<LPCSTR>(lParam));
    case LB_DELETESTRING: return onDeleteString(indexOf(wParam));
    case LB_RESETCONTENT: return onResetContent();
    case LB_GETCOUNT: return items_.size();
    case LB_GETTEXT: return onGetText(indexOf(wParam), reinterpret_cast<LPSTR>(lParam));
    case LB_GETTEXTLEN: return onGetTextLen(indexOf(wParam));
    case LB_GETCURSEL: return selected_ >= 0 ? selected_ : LB_ERR;
    case LB_SETCURSEL: return onSetCurSel(indexOf(wParam));
    case LB_GETSEL: return onGetSel(indexOf(wParam));
    case LB_SETSEL: return LB_ERR; // for lists of several selections only
    case LB_FINDSTRING:
        return onFindString(indexOf(wParam), reinterpret_cast<LPCSTR>(lParam), false);
    case LB_FINDSTRINGEXACT:
        return onFindString(indexOf(wParam), reinterpret_cast<LPCSTR>(lParam), true);
    case LB_SELECTSTRING: return onSelectString(indexOf(wParam), reinterpret_cast<LPCSTR>(lParam));
    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX: return onSetTopIndex(indexOf(wParam));
    case LB_GETITEMRECT: return onGetItemRect(indexOf(wParam), reinterpret_cast<RECT*>(lParam));
    case LB_GETITEMHEIGHT: return itemHeight_;
    case LB_GETITEMDATA: return onGetItemData(indexOf(wParam));
    case LB_SETITEMDATA: return onSetItemData(indexOf(wParam), lParam);
    case LB_GETHORIZONTALEXTENT: return extent_;
    case LB_SETHORIZONTALEXTENT: return onSetHorizontalExtent(static_cast<std::int32_t>(wParam));
    case LB_DIR: return addDirectoryItems(hwnd_, wParam, reinterpret_cast<LPCSTR>(lParam));
    default: break;
    }
    return DefWindowProc(hwnd_, message, wParam, lParam);
}

LRESULT ListBoxControl::onCreate(const CREATESTRUCT* cs) {
    style_ =
        cs ? static_cast<DWORD>(cs->style) : static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE));
    // The row height must be known before the bars are set, since it decides how many items fit.
    measureFont();
    updateScrollBars(); // an empty list shows no bars
    return 0;
}

// Expects an index from 0 to the item count, which both callers ensure. The selection stays with
// its item: with item 2 selected, an insertion at 1 makes it 3.
int ListBoxControl::insertItem(int index, std::string_view text) {
    items_.insert(index, ListItem{text::CompactText(text), 0});
    if (selected_ >= index) ++selected_;
    // The size already includes the new item. In a list that was empty the caret stays at 0, on
    // the first item, instead of moving past the end.
    if (caret_ >= index && items_.size() > 1) ++caret_;
    updateScrollBars();
    // The rows from the new one down move; those above it and a new row
    // below the visible ones leave the items as they are.
    if (index < top_ + visibleCount() + 1 && redraw_) {
        // The extra row in the test allows for one partly shown at the bottom: with top_ at 5 and
        // 10 whole rows, an insertion at 15 repaints and one at 16 does not. The client area is
        // read after updateScrollBars, as a bar may have changed it.
        RECT below;
        GetClientRect(hwnd_, &below);
        // An insertion above the view shifts all the visible rows, so painting then starts at the
        // top row.
        below.top = itemRect(std::max(index, top_)).top;
        InvalidateRect(hwnd_, &below, FALSE);
    }
    return index;
}

LRESULT ListBoxControl::onAddString(LPCSTR text) {
    if (!text) return LB_ERR;
    const std::string_view t(text);
    const bool sorted = (style_ & LBS_SORT) != 0;
    return insertItem(sorted ? items_.sortedPosition(t) : items_.size(), t);
}

// -1 and the item count both append. The given position is kept even in a list with LBS_SORT.
LRESULT ListBoxControl::onInsertString(int index, LPCSTR text) {
    if (!text || index < -1 || index > items_.size()) return LB_ERR;
    return insertItem(index == -1 ? items_.size() : index, text);
}

LRESULT ListBoxControl::onDeleteString(int index) {
    if (!validIndex(index)) return LB_ERR;
    items_.erase(index);
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    if (caret_ > index) --caret_;
    // When the caret's own item goes, the caret keeps its index and so lands on the item that
    // followed. After the last of three items is deleted it drops from 2 to 1, and an emptied list
    // puts it at 0.
    if (caret_ >= items_.size()) caret_ = items_.size() > 0 ? items_.size() - 1 : 0;
    updateScrollBars();
    invalidateAll();
    return items_.size();
}

// The positions are reset before updateScrollBars, so the bars are worked out for an empty list at
// its origin.
LRESULT ListBoxControl::onResetContent() {
    items_.clear();
    selected_ = -1;
    caret_ = 0;
    top_ = 0;
    xOffset_ = 0;
    updateScrollBars();
    invalidateAll();
    return 0;
}

// The closing zero is copied but not counted in the result, so the buffer must hold one byte more
// than LB_GETTEXTLEN reports.
LRESULT ListBoxControl::onGetText(int index, LPSTR buffer) const {
    if (!validIndex(index) || !buffer) return LB_ERR;
    const text::CompactText& t = items_.at(index).text;
    std::memcpy(buffer, t.c_str(), t.size() + 1);
    return static_cast<LRESULT>(t.size());
}

LRESULT ListBoxControl::onGetTextLen(int index) const {
    if (!validIndex(index)) return LB_ERR;
    return static_cast<LRESULT>(items_.at(index).text.size());
}

LRESULT ListBoxControl::onFindString(int start, LPCSTR text, bool exact) const {
    const int count = items_.size();
    if (!text || count == 0) return LB_ERR;
    // The search begins after `start` and wraps round once.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    // With 5 items and a start of 3 the order is 4, 0, 1, 2, 3, so the start item itself is tried
    // last. A start of 4 gives first = 5, which the remainder turns into 0.
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        const text::CompactText& t = items_.at(i).text;
        if (exact ? text::ansiCompareNoCase(t, text) == 0 : startsWithNoCase(t, text)) return i;
    }
    return LB_ERR;
}

// When nothing matches, the selection and the view stay as they were.
LRESULT ListBoxControl::onSelectString(int start, LPCSTR text) {
    const LRESULT found = onFindString(start, text, false);
    if (found == LB_ERR) return LB_ERR;
    setSelection(static_cast<int>(found));
    ensureVisible(static_cast<int>(found));
    return found;
}

// Any invalid index, -1 included, clears the selection and returns LB_ERR, so that result after
// passing -1 does not mean the selection was kept.
LRESULT ListBoxControl::onSetCurSel(int index) {
    if (!validIndex(index)) {
        setSelection(-1);
        return LB_ERR;
    }
    setSelection(index);
    ensureVisible(index);
    return index;
}

LRESULT ListBoxControl::onGetSel(int index) const {
    if (!validIndex(index)) return LB_ERR;
    return index == selected_ ? 1 : 0;
}

LRESULT ListBoxControl::onGetItemData(int index) const {
    if (!validIndex(index)) return LB_ERR;
    return static_cast<LRESULT>(items_.at(index).data);
}

LRESULT ListBoxControl::onSetItemData(int index, LPARAM data) {
    if (!validIndex(index)) return LB_ERR;
    items_.at(index).data = static_cast<DWORD>(data);
    return LB_OKAY;
}

// The order matters: the fitted height depends on the new row height, and the bars depend on both.
LRESULT ListBoxControl::onSetFont(HFONT font, bool redraw) {
    font_ = font;
    measureFont();
    fitIntegralHeight();
    updateScrollBars();
    if (redraw) invalidateAll();
    return 0;
}

LRESULT ListBoxControl::onSetRedraw(WPARAM wParam) {
    redraw_ = wParam != 0;
    const LRESULT result = DefWindowProc(hwnd_, WM_SETREDRAW, wParam, 0);
    // insertItem invalidates nothing while redraw_ is off, so the bars and the whole list catch up
    // here. DefWindowProc has turned drawing on again by then.
    if (redraw_) {
        updateScrollBars();
        invalidateAll();
    }
    return result;
}

// The rows that lose the selection and the focus rectangle are invalidated before the fields
// change, the new row after. Clearing with -1 leaves the caret on its item. No notification is
// sent from here, so LB_SETCURSEL and LB_SELECTSTRING do not report a change to the parent through
// it.
void ListBoxControl::setSelection(int index) {
    if (index == selected_) return;
    invalidateItem(selected_);
    invalidateItem(caret_);
    selected_ = index;
    if (index >= 0) caret_ = index;
    invalidateItem(caret_);
}

void registerListBoxClass() {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and onLButtonDblClk would not
    // run.
    registerControlClass<ListBoxControl>("ListBox", CS_DBLCLKS, IDC_ARROW());
}

} // namespace user
