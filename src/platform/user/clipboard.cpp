// The clipboard: one store of global memory handles by format, open to one
// owner at a time. CF_TEXT is mirrored to the backend's system clipboard
// (UTF-8, LF line ends) when the clipboard is closed after a change, and text
// that another program put there is brought in when the clipboard is opened.
#include "platform/display/display.h"
#include "platform/kernel/kernel.h"
#include "platform/text/codepage.h"
#include "platform/user/clipboard_testing.h"
#include "platform/user/user.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace user {

namespace {

struct ClipboardState {
    bool open = false;
    HWND openedBy = 0;
    HWND owner = 0;
    bool changedSinceOpen = false;
    bool heldByOther = false;
    std::map<UINT, HANDLE> data;
    bool oemMade = false; // CF_OEMTEXT was made here from CF_TEXT
    // The system text as this clipboard last wrote or read it; a different text
    // there came from another program.
    std::optional<std::string> systemText;
};

ClipboardState& clip() {
    static ClipboardState state;
    return state;
}

void freeData() {
    // A handle set for two formats is freed once.
    std::set<HANDLE> handles;
    for (const auto& entry : clip().data)
        handles.insert(entry.second);
    for (HANDLE h : handles)
        GlobalFree(h);
    clip().data.clear();
    clip().oemMade = false;
}

std::string textOf(HANDLE handle) {
    const DWORD size = GlobalSize(handle);
    const auto* p = static_cast<const char*>(GlobalLock(handle));
    if (!p) return {};
    std::string s(p, std::find(p, p + size, '\0'));
    GlobalUnlock(handle);
    return s;
}

HANDLE globalText(const std::string& s) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(s.size() + 1));
    auto* p = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
    if (!p) {
        if (h) GlobalFree(h);
        return 0;
    }
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    GlobalUnlock(h);
    return h;
}

// CR LF -> LF for the system clipboard.
std::string toSystemText(const std::string& ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') continue;
        out += ansi[i];
    }
    return text::ansiToUtf8(out);
}

// UTF-8 -> 1252 ('?' for what it lacks), a bare LF -> CR LF.
std::string fromSystemText(const std::string& utf8) {
    const std::string ansi = text::utf8ToAnsi(utf8, '?');
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (ansi[i] == '\n' && (i == 0 || ansi[i - 1] != '\r')) out += '\r';
        out += ansi[i];
    }
    return out;
}

// Text of another program replaces what the clipboard held.
void bringInSystemText() {
    std::optional<std::string> now = display::backend().clipboardText();
    if (now == clip().systemText) return;
    clip().systemText = now;
    freeData();
    clip().owner = 0;
    if (now && !now->empty())
        if (const HANDLE h = globalText(fromSystemText(*now))) clip().data[CF_TEXT] = h;
}

void mirrorToSystem() {
    auto it = clip().data.find(CF_TEXT);
    const std::string utf8 =
        it == clip().data.end() ? std::string() : toSystemText(textOf(it->second));
    display::backend().setClipboardText(utf8);
    clip().systemText = utf8;
}

} // namespace

void clipboardHeldByOther(bool held) {
    clip().heldByOther = held;
}

void resetClipboard() {
    freeData();
    clip() = ClipboardState{};
}

} // namespace user

BOOL OpenClipboard(HWND owner) {
    auto& c = user::clip();
    if (c.open || c.heldByOther) return FALSE;
    c.open = true;
    c.openedBy = owner;
    c.changedSinceOpen = false;
    user::bringInSystemText();
    return TRUE;
}

BOOL CloseClipboard() {
    auto& c = user::clip();
    if (!c.open) return FALSE;
    if (c.changedSinceOpen) user::mirrorToSystem();
    c.open = false;
    c.openedBy = 0;
    c.changedSinceOpen = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& c = user::clip();
    if (!c.open) return FALSE;
    user::freeData();
    c.owner = c.openedBy;
    c.changedSinceOpen = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto& c = user::clip();
    // Delayed rendering (no data) is not offered; a handle must be a live block.
    if (!c.open || format == 0 || !data || GlobalSize(data) == 0) return 0;
    auto it = c.data.find(format);
    if (it != c.data.end() && it->second != data) GlobalFree(it->second);
    c.data[format] = data;
    if (format == CF_OEMTEXT) c.oemMade = false;
    // The OEM form made from the text earlier is stale now.
    if (format == CF_TEXT && c.oemMade) {
        auto oem = c.data.find(CF_OEMTEXT);
        if (oem != c.data.end()) {
            if (oem->second != data) GlobalFree(oem->second);
            c.data.erase(oem);
        }
        c.oemMade = false;
    }
    c.changedSinceOpen = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    auto& c = user::clip();
    if (!c.open) return 0;
    auto it = c.data.find(format);
    if (it != c.data.end()) return it->second;
    if (format == CF_OEMTEXT) {
        // Made from CF_TEXT on request, as the old clipboard did.
        auto text = c.data.find(CF_TEXT);
        if (text == c.data.end()) return 0;
        std::string s = user::textOf(text->second);
        for (char& ch : s)
            ch = static_cast<char>(text::ansiToOem(static_cast<unsigned char>(ch)));
        const HANDLE h = user::globalText(s);
        if (h) {
            c.data[CF_OEMTEXT] = h;
            c.oemMade = true;
        }
        return h;
    }
    return 0;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    auto& c = user::clip();
    if (!c.open) user::bringInSystemText();
    const bool text = c.data.count(CF_TEXT) != 0;
    if (format == CF_OEMTEXT && text) return TRUE;
    return c.data.count(format) ? TRUE : FALSE;
}
