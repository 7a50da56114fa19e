/*
 * Keeps one Harness for the whole process and offers helpers that act on its edit control.
 * makeEdit has to run first, since it resets the platform and fills in the handles the others
 * read. setSel and quit only queue script steps, which take effect inside runLoop, while helpers
 * such as select, selection and pointAt work at once. Commands from the controls reach topAnswer,
 * which adds them to the notes in order of arrival.
 */
#include "platform/user/controls/edit_harness.h"

#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "script/recording_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace edittest {

namespace {

Harness& state() {
    static Harness h;
    return h;
}

// The window notes every command it gets.
bool topAnswer(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_COMMAND) return false;
    state().notes.push_back(Note{LOWORD(wParam), HIWORD(lParam), HWND(LOWORD(lParam))});
    *result = 0;
    return true;
}

} // namespace

std::vector<WORD> Harness::editCodes() const {
    std::vector<WORD> out;
    // The test against 0 matters for commands that carry no control handle: without it they would
    // match an edit that does not exist yet. otherCommands uses the exact opposite, so each note
    // lands in one of the two lists.
    for (const Note& n : notes)
        if (n.from == edit && edit != 0) out.push_back(n.code);
    return out;
}

std::vector<WORD> Harness::otherCommands() const {
    std::vector<WORD> out;
    for (const Note& n : notes)
        if (n.from != edit || edit == 0) out.push_back(n.id);
    return out;
}

Harness& harness() {
    return state();
}

script::WindowRef edit() {
    return script::window(state().edit);
}

Harness& makeEdit(DWORD style, RECT r, const std::string& text) {
    script::resetPlatform();
    state() = Harness{};
    script::registerRecordingClass("EditTestTop", COLOR_BTNFACE);
    script::answerWith(topAnswer);
    Harness& h = state();
    h.top = CreateWindow("EditTestTop", "Edit-Test", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0,
                         660, 520, 0, 0, 0, nullptr);
    // The style is passed on unchanged, so the caller has to include WS_CHILD and WS_VISIBLE; the
    // button below sets its own.
    h.edit = CreateWindow("EDIT", text.c_str(), style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, h.top, HMENU(kEditId), 0, nullptr);
    h.button = CreateWindow("BUTTON", "&OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            500, 5, 60, 24, h.top, HMENU(kButtonId), 0, nullptr);
    ShowWindow(h.top, SW_SHOW);
    // Drops whatever the controls sent while being created and shown, so a test sees only what it
    // caused itself.
    h.notes.clear();
    return h;
}

void setSel(int start, int end, WPARAM noScroll) {
    script::step(
        [=] { SendMessage(state().edit, EM_SETSEL, noScroll, MAKELPARAM(WORD(start), WORD(end))); },
        "EM_SETSEL");
}

void quit() {
    script::step([] { PostQuitMessage(0); }, "quit");
}

void runLoop() {
    script::run([] { script::messageLoop(state().top); });
}

std::string editText() {
    return script::textOf(state().edit);
}

std::pair<int, int> selection() {
    const LRESULT r = SendMessage(state().edit, EM_GETSEL, 0, 0);
    // Both ends come packed in one value: a selection from 2 to 5 arrives as 0x00050002.
    return {LOWORD(r), HIWORD(r)};
}

namespace {

// What `measure` finds in a DC of the edit control with the edit's font selected.
int measuredInEditFont(const std::function<int(HDC)>& measure) {
    const HDC dc = GetDC(state().edit);
    HFONT font = HFONT(SendMessage(state().edit, WM_GETFONT, 0, 0));
    // WM_GETFONT gives 0 when no font was set, and the control then draws with the system font.
    // The old font goes back in before the DC is released.
    const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    const int result = measure(dc);
    SelectObject(dc, old);
    ReleaseDC(state().edit, dc);
    return result;
}

} // namespace

int textX(const std::string& line, int n) {
    // n counts bytes and must not exceed the length of line.
    return measuredInEditFont([&](HDC dc) { return LOWORD(GetTextExtent(dc, line.data(), n)); });
}

int lineHeight() {
    return measuredInEditFont([](HDC dc) {
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        return tm.tmHeight;
    });
}

POINT pointAt(const std::string& line, int n, int row) {
    RECT rect;
    SendMessage(state().edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    return POINT{rect.left + textX(line, n), rect.top + row * lineHeight() + lineHeight() / 2};
}

std::string page(const std::vector<std::string>& lines) {
    std::string s;
    // The last line gets its CR LF too, so {"a", "b"} gives "a\r\nb\r\n", while no lines give an
    // empty string.
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

int lineIndex(int line) {
    return int(SendMessage(state().edit, EM_LINEINDEX, WPARAM(line), 0));
}

int firstVisible() {
    return int(SendMessage(state().edit, EM_GETFIRSTVISIBLELINE, 0, 0));
}

void setText(const std::string& s) {
    SetWindowText(state().edit, s.c_str());
}

void select(int start, int end, WPARAM noScroll) {
    SendMessage(state().edit, EM_SETSEL, noScroll, MAKELPARAM(WORD(start), WORD(end)));
}

int visibleRows() {
    RECT r;
    SendMessage(state().edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return (r.bottom - r.top) / lineHeight();
}

int caretLine() {
    return int(SendMessage(state().edit, EM_LINEFROMCHAR, WPARAM(selection().second), 0));
}

void expectCaretInViewSideways(const char* where) {
    POINT caret;
    GetCaretPos(&caret);
    RECT client;
    GetClientRect(state().edit, &client);
    EXPECT_GE(caret.x, 0) << where;
    EXPECT_LT(caret.x, client.right) << where;
}

void expectCaretInView(const char* where) {
    expectCaretInViewSideways(where);
    POINT caret;
    GetCaretPos(&caret);
    RECT client;
    GetClientRect(state().edit, &client);
    EXPECT_GE(caret.y, 0) << where;
    // Equality is allowed because the sum is the first row below the caret, just as client.bottom
    // is the first below the client area.
    EXPECT_LE(caret.y + lineHeight(), client.bottom) << where;
}

void setSystemClipboard(const std::string& utf8) {
    script::backend().systemClipboard() = utf8;
}

std::string systemClipboard() {
    return script::backend().systemClipboard().value_or("<none>");
}

std::string clipboardBytes() {
    if (!OpenClipboard(0)) return "<busy>";
    const HANDLE h = GetClipboardData(CF_TEXT);
    std::string s = "<none>";
    if (h) {
        const auto* p = static_cast<const char*>(GlobalLock(h));
        // GlobalSize may be larger than the text, so the copy stops at the first zero byte, or at
        // the end of the block if there is none.
        s.assign(p, std::find(p, p + GlobalSize(h), '\0'));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return s;
}

} // namespace edittest
