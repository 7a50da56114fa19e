// Key state and the characters TranslateMessage makes from keys. Typed text
// comes from the backend as its own events (already WM_CHAR); a key makes a
// character only where no text comes with it: Enter, Tab, Esc, Backspace,
// Ctrl+letter, and Alt+key, which gives WM_SYSCHAR.
#include "platform/user/core_state.h"

namespace {

int charOfKey(int vk, bool shift, bool ctrl) {
    switch (vk) {
    case VK_RETURN: return ctrl ? '\n' : '\r';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return ctrl ? 0x7F : 0x08;
    default: break;
    }
    if (ctrl && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
    (void)shift;
    return 0;
}

int sysCharOfKey(int vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return shift ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9') return vk;
    if (vk == VK_SPACE) return ' ';
    return 0;
}

bool down(int vk) {
    return (user::core().keys[std::size_t(vk)] & 0x80) != 0;
}

// The character goes right after its key, before anything else queued.
void postFirst(const MSG* key, UINT message, int ch) {
    MSG m = *key;
    m.message = message;
    m.wParam = WPARAM(ch);
    user::core().posted.push_front(m);
}

} // namespace

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const int vk = msg->wParam & 0xFF;
    if (msg->message == WM_KEYDOWN) {
        const int ch = charOfKey(vk, down(VK_SHIFT), down(VK_CONTROL));
        if (ch) postFirst(msg, WM_CHAR, ch);
        return TRUE;
    }
    if (msg->message == WM_SYSKEYDOWN) {
        const int ch = sysCharOfKey(vk, down(VK_SHIFT));
        if (ch) postFirst(msg, WM_SYSCHAR, ch);
        return TRUE;
    }
    return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP ? TRUE : FALSE;
}

int GetAsyncKeyState(int virtualKey) {
    user::UserState& s = user::core();
    const auto vk = std::size_t(virtualKey & 0xFF);
    const bool pressed = s.pressedSinceAsked[vk];
    s.pressedSinceAsked[vk] = false;
    // Also a key that no window may take (its window is disabled) counts.
    return int(std::int16_t((s.keys[vk] & 0x80) ? 0x8000 : 0) | (pressed ? 1 : 0));
}

int GetKeyState(int virtualKey) {
    const BYTE k = user::core().keys[std::size_t(virtualKey & 0xFF)];
    // The old 16-bit result: the sign bit for down, bit 0 for toggled.
    return int(std::int16_t((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}
