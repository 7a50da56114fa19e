// The Edit control: a single-line field for typing (ES_AUTOHSCROLL scrolls it
// sideways) and a multi-line box of CR LF lines that never wraps, with a
// horizontal window scroll bar (WS_HSCROLL) reaching the widest line. Both keep
// a caret and a selection driven by mouse and keys, and copy, cut and paste
// through the clipboard as CF_TEXT.
#pragma once

#include "platform/user/controls/edit_text.h"
#include "platform/user/user.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace user {

class EditControl {
  public:
    explicit EditControl(HWND hwnd);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    // Creation, text and font (edit_messages.cpp).
    LRESULT onCreate(const CREATESTRUCT* cs);
    LRESULT onSetText(LPCSTR text);
    LRESULT onGetText(int size, LPSTR buffer) const;
    void onSetFont(HFONT font, bool redraw);
    LRESULT onSetSel(WPARAM noScroll, WORD start, WORD end);
    LRESULT onGetLine(int line, LPSTR buffer) const;
    LRESULT onLineLength(WORD offset) const;
    LRESULT onLineScroll(int lines, int chars);
    LRESULT onScroll(WORD code);
    LRESULT onSetReadOnly(bool readOnly);
    LRESULT onGetDlgCode(const MSG* msg) const;

    // Keyboard (edit_keys.cpp).
    void onKeyDown(WORD key);
    void onChar(BYTE c);
    void moveVertically(int lines, bool extend);

    // Mouse (edit_mouse.cpp).
    void onLButtonDown(POINT p, WPARAM keys);
    void onLButtonDblClk(POINT p);
    void onMouseMove(POINT p);
    void onLButtonUp();
    void onMouseWheel(int steps);
    int posFromPoint(POINT p, bool dragging) const;

    // Focus, caret and view (edit_view.cpp).
    void onSetFocus();
    void onKillFocus();
    void onSize();
    void onHScroll(WORD code, WORD pos);
    RECT formatRect() const;
    int visibleLines() const;
    int caretX() const; // in text coordinates, from the line's start
    int firstVisible() const;
    int caretWidth() const;
    int tabWidth() const { return 8 * aveCharWidth_; }
    void placeCaret();
    void scrollCaretIntoView();
    void scrollTo(int xOffset, int topLine);
    int maxXOffset() const;
    void updateScrollBar();
    void measureLines();
    void redraw();

    // Painting (edit_paint.cpp).
    void onPaint();

    // Changes and their notifications (edit_change.cpp).
    void userReplace(std::string_view insert);
    void afterChange(bool byUser);
    void notify(WORD code);

    // The clipboard (edit_clipboard.cpp).
    void copySelection();
    void cutSelection();
    void pasteClipboard();
    void clearSelection();

    // Helpers shared by the parts.
    DWORD style() const;
    bool readOnly() const { return (style() & ES_READONLY) != 0; }
    bool scrollsSideways() const;
    HFONT fontOrSystem() const;
    std::string_view lineText(int line) const { return text_.lineText(line); }
    void moveTo(int pos, bool extend);

    HWND hwnd_;
    bool multiLine_;
    // Made with WS_HSCROLL. The bar hides itself (and its style bit) while its
    // range is empty, so the style cannot tell later.
    bool hasBar_;
    EditText text_;
    HFONT font_ = 0;
    int lineHeight_ = 16;
    int aveCharWidth_ = 8;
    std::vector<int> lineWidths_;
    int widest_ = 0;
    int xOffset_ = 0; // pixels of the lines scrolled out at the left
    int topLine_ = 0; // first visible line
    int goalX_ = -1;  // the x kept by Up and Down over short lines
    bool focused_ = false;
    bool modified_ = false;
    bool tracking_ = false;
    bool settingRange_ = false;
    bool destroyed_ = false;
};

// Text on the clipboard as CF_TEXT (opening and closing it): empty when there is
// none; nothing when the clipboard cannot be opened.
std::optional<std::string> readClipboardText(HWND owner);
// Puts `text` on the clipboard as CF_TEXT, replacing what it held; false when the
// memory or the clipboard cannot be had (the clipboard is then left as it was).
bool writeClipboardText(HWND owner, std::string_view text);

} // namespace user
