// A top-level window holding one edit control (id 104) and a push button
// (id 1), for the edit control's tests. The window records every WM_COMMAND
// it receives; the tests drive the controls through the script.
#pragma once

#include "script/script.h"

#include <string>
#include <vector>

namespace edittest {

constexpr int kEditId = 104;
constexpr int kButtonId = 1;
constexpr DWORD kSearchFieldStyle = 0x50810080; // the main window's search field
constexpr DWORD kTextBoxStyle = 0x50900804;     // the viewer's text box

struct Note {
    WORD id = 0;
    WORD code = 0;
    HWND from = 0;
};

struct Harness {
    HWND top = 0;
    HWND edit = 0;
    HWND button = 0;
    std::vector<Note> notes;
    // The notification codes that came from the edit control, in order.
    std::vector<WORD> editCodes() const;
    // Ids of the commands that did not come from the edit control.
    std::vector<WORD> otherCommands() const;
};

// Fresh platform; a shown top-level window "Edit-Test" (640 x 480 client)
// with the edit control at `r` (client pixels) holding `text`, and the button.
Harness& makeEdit(DWORD style, RECT r, const std::string& text = "");
Harness& harness();
// Where the single-line tests put their field.
constexpr RECT kField{20, 20, 260, 40};
// The edit control, for script steps.
script::WindowRef edit();

// Script steps.
void setSel(int start, int end, WPARAM noScroll = 0);
void quit();
// Runs the script on a message loop with the dialog keys of the window.
void runLoop();

// Immediate helpers.
std::string editText();
std::pair<int, int> selection();
// The x of boundary `n` of `line` drawn in the edit's font, from the line's start.
int textX(const std::string& line, int n);
int lineHeight();
// The client point of boundary `n` of the edit's line `row` (rows counted from
// the first visible line, the view not scrolled sideways).
POINT pointAt(const std::string& line, int n, int row = 0);
// For the multi-line box: the viewer's box on a 640 x 480 screen (610 x 420).
constexpr RECT kBox{5, 34, 615, 454};
// Lines each followed by CR LF, as the viewer builds a page.
std::string page(const std::vector<std::string>& lines);
int lineIndex(int line);
int firstVisible();
void setText(const std::string& s);
void select(int start, int end, WPARAM noScroll = 0);
int visibleRows();
int caretLine(); // the line of the selection's end
void expectCaretInView(const char* where);
void expectCaretInViewSideways(const char* where); // only its x

// Sets and reads the system clipboard as another program would.
void setSystemClipboard(const std::string& utf8);
std::string systemClipboard();
// The CF_TEXT bytes on the clipboard ("<none>" without any).
std::string clipboardBytes();

} // namespace edittest
