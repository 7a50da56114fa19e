// The "ListBox" control: a single-selection list of texts, sorted with
// LBS_SORT in the old language driver's order (text::ansiCollate), with its own
// vertical window bar shown when the items do not fit and (with WS_HSCROLL) a
// horizontal one when LB_SETHORIZONTALEXTENT is wider than the list. Mouse,
// keys and the wheel move the selection or the view; with LBS_NOTIFY the
// parent hears LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS and LBN_KILLFOCUS.
// Unless LBS_NOINTEGRALHEIGHT, its height holds whole rows.
#pragma once

#include "platform/user/controls/listbox_items.h"
#include "platform/user/user.h"

namespace user {

class ListBoxControl {
  public:
    explicit ListBoxControl(HWND hwnd) : hwnd_(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // Items and selection (listbox.cpp).
    LRESULT onCreate(const CREATESTRUCT* cs);
    LRESULT onAddString(LPCSTR text);
    LRESULT onInsertString(int index, LPCSTR text);
    LRESULT onDeleteString(int index);
    LRESULT onResetContent();
    LRESULT onGetText(int index, LPSTR buffer) const;
    LRESULT onGetTextLen(int index) const;
    LRESULT onFindString(int start, LPCSTR text, bool exact) const;
    LRESULT onSelectString(int start, LPCSTR text);
    LRESULT onSetCurSel(int index);
    LRESULT onGetSel(int index) const;
    LRESULT onGetItemData(int index) const;
    LRESULT onSetItemData(int index, LPARAM data);
    LRESULT onSetFont(HFONT font, bool redraw);
    LRESULT onSetRedraw(WPARAM wParam);
    int insertItem(int index, std::string_view text);
    bool validIndex(int index) const { return index >= 0 && index < items_.size(); }

    // View: geometry, scrolling and painting (listbox_view.cpp).
    void measureFont();
    int visibleCount() const; // whole items that fit, at least 1
    int maxTop() const;
    int maxXOffset() const; // pixels the items may move sideways
    RECT itemRect(int index) const;
    int itemAt(POINT p) const; // -1 outside the items
    void setTop(int top);
    void setXOffset(int x);
    void ensureVisible(int index);
    void updateScrollBars();
    void updateBar(int bar, int maxPos, int pos, int* lastMax, int* lastPos);
    void invalidateItem(int index);
    void invalidateAll();
    void onSize();
    void onVScroll(WORD code, int pos);
    void onHScroll(WORD code, int pos);
    LRESULT onSetTopIndex(int index);
    LRESULT onGetItemRect(int index, RECT* rect) const;
    void fitIntegralHeight(); // listbox_height.cpp
    LRESULT onSetHorizontalExtent(int extent);
    void onPaint();
    bool paintItems(); // false when the list cannot be painted now
    void paintItem(HDC hdc, int index, COLORREF textColour, HBRUSH background) const;

    // Input and focus (listbox_input.cpp).
    void onLButtonDown(POINT p);
    void onLButtonDblClk(POINT p);
    void onMouseMove(POINT p);
    void onLButtonUp();
    void onMouseWheel(int steps);
    void onKeyDown(WORD key);
    void onChar(BYTE c);
    void onSetFocus();
    void onKillFocus();
    void stopDragging();
    bool askParentForItem(UINT message, WORD code);
    void setSelection(int index); // -1 selects nothing
    void selectByUser(int index, bool notifyAlways);
    void notify(WORD code) const;
    int nextStartingWith(BYTE c) const;
    bool scrollsSideways() const;

    HWND hwnd_;
    DWORD style_ = 0; // as created: whether each window bar may show
    ListItems items_;
    int selected_ = -1;
    int caret_ = 0; // the current item: the focus rectangle is drawn round it
    int top_ = 0;
    int xOffset_ = 0; // pixels scrolled sideways
    int extent_ = 0;  // LB_SETHORIZONTALEXTENT
    HFONT font_ = 0;  // 0: the system font
    int itemHeight_ = 16;
    int charWidth_ = 8;
    bool focused_ = false;
    bool dragging_ = false;
    bool redraw_ = true;
    bool updatingBars_ = false;
    bool fitting_ = false;
    int askedHeight_ = 0;               // the window height the owner gave the list
    int fittedHeight_ = -1;             // the window height the list gave itself
    bool barsStale_ = false;            // bar state changed since the bars were last drawn
    int lastVMax_ = -1, lastVPos_ = -1; // what the window bars were last set to
    int lastHMax_ = -1, lastHPos_ = -1;
};

} // namespace user
