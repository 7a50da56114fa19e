// Scripted runs of the whole program that end in the listing viewer: a drive
// tree with listings, a search typed into the main window, the viewer opened
// by its button, and readers for what the viewer window shows.
#pragma once

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/kernel.h"
#include "platform/user/controls/scroll_parts.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "program/main_window.h"
#include "program/program_run.h"
#include "script/script.h"
#include "services/windows.h"
#include "shell/program_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace viewertest {

inline const std::string programTitle = "QOR-Suchmaschine 2.0";
constexpr int viewerNumber = 3;
constexpr int textBoxId = 200;
constexpr int scrollBarId = 201;
constexpr int findNextId = 204;
constexpr int copyId = 210;
constexpr int closeId = 220;
constexpr int viewButtonId = 100;
constexpr int matchCaseId = 111;
inline const std::string notFound = "Suchbegriff konnte nicht gefunden werden";

// The bytes of a listing: every line followed by CR LF.
inline std::string listingOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// `count` lines "Zeile <i>", except the lines given in `special`.
inline std::vector<std::string> numberedLines(int count,
                                              const std::map<int, std::string>& special = {}) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        const auto it = special.find(i);
        lines.push_back(it != special.end() ? it->second : "Zeile " + std::to_string(i));
    }
    return lines;
}

// The lines of a page text, split at CR LF; the CR LF after the last line
// gives no extra entry. `complete` tells whether every line ended in CR LF.
struct Page {
    std::vector<std::string> lines;
    bool complete = true;
};
inline Page splitPage(const std::string& text) {
    Page page;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            page.lines.push_back(text.substr(start));
            page.complete = false;
            break;
        }
        page.lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return page;
}

// Lines `from` to `to` of `lines` (empty beyond its end).
inline std::vector<std::string> slice(const std::vector<std::string>& lines, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i >= 0 && i < int(lines.size()) ? lines[std::size_t(i)] : std::string());
    return out;
}

// --- Reading the viewer while a script step runs -------------------------

inline HWND viewerWindow() {
    return windowHandle(viewerNumber);
}
inline HWND viewerControl(int id) {
    return controlHandle(viewerNumber, id);
}
inline std::string pageText() {
    return script::textOf(viewerControl(textBoxId));
}
inline Page page() {
    return splitPage(pageText());
}
inline std::pair<int, int> selection() {
    const LRESULT r = SendMessage(viewerControl(textBoxId), EM_GETSEL, 0, 0);
    return {int(LOWORD(DWORD(r))), int(HIWORD(DWORD(r)))};
}
inline int scrollPos() {
    return GetScrollPos(viewerControl(scrollBarId), SB_CTL);
}
inline std::pair<int, int> scrollRange() {
    int lo = -1, hi = -1;
    GetScrollRange(viewerControl(scrollBarId), SB_CTL, &lo, &hi);
    return {lo, hi};
}
// An open message box with the program title: a top-level window with that
// title that is neither the main window nor the viewer.
struct Box {
    bool found = false;
    std::string text;
    HWND hwnd = 0;
    int buttons = 0;
    bool stopSign = false; // something red on it
};
inline Box messageBoxShown() {
    Box box;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h) || h == windowHandle(1) || h == viewerWindow()) continue;
        if (script::textOf(h) != programTitle) continue;
        box.found = true;
        box.hwnd = h;
        for (HWND c = GetWindow(h, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
            char cls[32] = {};
            GetClassName(c, cls, int(sizeof cls));
            const std::string name(cls);
            if (name == "Static" || name == "static") {
                if (script::textOf(c) != "") box.text = script::textOf(c);
            }
            if (name == "Button" || name == "button") ++box.buttons;
        }
        user::flushPaints();
        RECT client{};
        GetClientRect(h, &client);
        for (int y = 0; y < client.bottom && !box.stopSign; ++y)
            for (int x = 0; x < client.right && !box.stopSign; ++x) {
                const COLORREF c = script::pixel(h, x, y);
                box.stopSign = c != script::noPixel && GetRValue(c) > 180 && GetGValue(c) < 80 &&
                               GetBValue(c) < 80;
            }
        return box;
    }
    return box;
}

// The CF_TEXT bytes on the clipboard; nullopt when it holds no text.
inline std::optional<std::string> clipboardText() {
    if (!OpenClipboard(0)) return std::nullopt;
    std::optional<std::string> text;
    if (const HANDLE h = GetClipboardData(CF_TEXT); h != 0) {
        if (const auto* p = static_cast<const char*>(GlobalLock(h)); p != nullptr) {
            text = std::string(p);
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}
// Puts text on the clipboard as another program would.
inline void putOnClipboard(const std::string& ansi) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, DWORD(ansi.size() + 1));
    auto* p = static_cast<char*>(GlobalLock(h));
    std::memcpy(p, ansi.c_str(), ansi.size() + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
}

// Where the thumb of the viewer's scroll bar stands (a point of the bar's
// client area) for a range 0..maxPos and a position, on a screen of this height.
inline POINT thumbCentreFor(int screenHeight, int maxPos, int pos) {
    user::ScrollBarState state;
    state.maxPos = maxPos;
    state.pos = pos;
    const user::ScrollGeometry g(RECT{0, 0, 18, screenHeight - 76}, true, state);
    const RECT t = g.partRect(user::ScrollPart::Thumb);
    return POINT{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
}

// --- Script steps ----------------------------------------------------------

using testrun::mainRef;
inline script::WindowRef viewerRef() {
    return [] { return viewerWindow(); };
}
inline script::WindowRef viewerControlRef(int id) {
    return [id] { return viewerControl(id); };
}

// Types the search string (UTF-8) into the search field, which has the focus
// at start-up, and starts the search with Enter.
inline void searchFor(const std::string& utf8) {
    script::type(utf8);
    script::key(VK_RETURN);
}
inline void clickViewButton() {
    script::click(script::control(mainRef(), viewButtonId));
}
inline void clickViewer(int id) {
    script::click(viewerControlRef(id));
}
// The message box "nothing found" is expected now: checks it and presses OK.
inline void expectNotFoundBox(const std::string& label) {
    script::check(
        [label] {
            const Box b = messageBoxShown();
            EXPECT_TRUE(b.found) << label;
            EXPECT_EQ(b.text, notFound) << label;
        },
        "box " + label);
    script::key(VK_RETURN);
}
// Ends the program by the main window's close box.
inline void quitProgram() {
    script::closeBox(mainRef());
}

// Posts a scroll request of the viewer's scroll bar as the bar itself would
// send it; for the requests no mouse action on the bar can make.
inline void postScroll(WORD code, WORD position = 0) {
    PostMessage(viewerWindow(), WM_VSCROLL, code, MAKELPARAM(position, viewerControl(scrollBarId)));
}
// The same as a step of the script.
inline void postScrollStep(WORD code, WORD position = 0) {
    script::step([code, position] { postScroll(code, position); }, "post WM_VSCROLL");
}

// Points on the viewer's scroll bar (client coordinates of the bar).
inline POINT upArrow() {
    return POINT{9, 5};
}
inline POINT downArrow(int screenHeight) {
    return POINT{9, screenHeight - 76 - 5};
}

// One run of the program on a drive C: of its own, long names on, with the
// screen size given (the headless backend's QOR_SCREEN).
class ViewerRun {
  public:
    explicit ViewerRun(std::string screen = "640x480", bool longNames = true)
        : run_(longNames), screen_("QOR_SCREEN", screen) {}

    void write(const std::string& name, const std::string& bytes) const {
        run_.tree.writeFile("drive_C/" + name, bytes);
    }
    std::string hostPath(const std::string& name) const { return run_.tree / ("drive_C/" + name); }
    // Resets the platform; the script steps follow.
    void start(const std::string& directory = "C:\\") { run_.reset(directory); }
    // Runs the program on the script; returns the exit code.
    int finish() { return run_.run(shellMain); }
    const script::Result& result() const { return run_.result; }

  private:
    testrun::ProgramRun run_;
    fixture::ScopedEnv screen_;
};

} // namespace viewertest
