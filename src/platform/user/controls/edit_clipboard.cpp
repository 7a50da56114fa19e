// Copy, cut and paste of the edit control through the clipboard (CF_TEXT).
#include "platform/user/controls/edit.h"

#include "platform/kernel/kernel.h"

#include <algorithm>
#include <cstring>

namespace user {

std::optional<std::string> readClipboardText(HWND owner) {
    if (!OpenClipboard(owner)) return std::nullopt;
    std::string text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        const DWORD size = GlobalSize(data);
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            // Up to the NUL, and never past the block when it has none.
            text.assign(p, std::find(p, p + size, '\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool writeClipboardText(HWND owner, std::string_view text) {
    // The memory first, so that a failure leaves the clipboard as it was.
    const HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, DWORD(text.size() + 1));
    if (!data) return false;
    auto* p = static_cast<char*>(GlobalLock(data));
    if (!p) {
        GlobalFree(data);
        return false;
    }
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    GlobalUnlock(data);
    if (!OpenClipboard(owner)) {
        GlobalFree(data);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, data) != 0;
    if (!placed) GlobalFree(data);
    CloseClipboard();
    return placed;
}

void EditControl::copySelection() {
    // An empty selection copies nothing and leaves the clipboard untouched.
    if (!text_.hasSelection()) return;
    writeClipboardText(hwnd_, text_.selectedText());
}

void EditControl::cutSelection() {
    if (readOnly() || !text_.hasSelection()) return;
    // The text goes only when it has reached the clipboard.
    if (writeClipboardText(hwnd_, text_.selectedText())) userReplace("");
}

void EditControl::pasteClipboard() {
    if (readOnly()) return;
    std::optional<std::string> text = readClipboardText(hwnd_);
    if (!text) return;
    if (!multiLine_) {
        // A single line takes the clipboard's text up to its first line break.
        const auto end = text->find_first_of("\r\n");
        if (end != std::string::npos) text->resize(end);
    }
    if (!text->empty()) userReplace(*text);
}

void EditControl::clearSelection() {
    if (readOnly() || !text_.hasSelection()) return;
    userReplace("");
}

} // namespace user
