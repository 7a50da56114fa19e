// Window classes: registered per instance, or globally (CS_GLOBALCLASS, the
// system classes); names compared without case.
#include "platform/text/codepage.h"
#include "platform/user/controls/controls.h"
#include "platform/user/core_state.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// Stored keys and looked-up names both pass through here, so plain string equality ignores case.
// The name must be a real string, not null or an atom.
std::string classKey(LPCSTR name) {
    std::string key;
    for (const char* p = name; *p; ++p)
        key.push_back(char(text::ansiUpper((unsigned char)*p)));
    return key;
}

// Lookup without starting the system classes (used while they register).
WindowClass* lookup(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr) return nullptr;
    UserState& s = core();
    // An atom travels in the pointer value itself, so it must be told apart before anything reads
    // the name as a string. It identifies a class without regard to the instance.
    if (IS_INTRESOURCE(name)) {
        const auto atom = ATOM(reinterpret_cast<std::uintptr_t>(name));
        for (auto& c : s.classes)
            if (c->atom == atom) return c.get();
        return nullptr;
    }
    const std::string key = classKey(name);
    WindowClass* global = nullptr;
    for (auto& c : s.classes) {
        if (c->key != key) continue;
        // The instance's own class wins at once, while a global one is only remembered until the
        // loop ends. Both can exist when the private class was registered first, since registering
        // a global class does not collide with another instance's private one.
        if (!c->global && c->wc.hInstance == instance) return c.get();
        if (c->global) global = c.get();
    }
    return global;
}

// For string names this takes the first class that is global or belongs to the instance, without
// preferring the private one. Registration uses it as its collision test.
WindowClass* lookupExact(LPCSTR name, HINSTANCE instance) {
    if (name == nullptr || IS_INTRESOURCE(name)) return lookup(name, instance);
    const std::string key = classKey(name);
    for (auto& c : core().classes)
        if (c->key == key && (c->global || c->wc.hInstance == instance)) return c.get();
    return nullptr;
}

WindowClass* classOf(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w ? w->cls : nullptr;
}

} // namespace

void ensureSystemClasses() {
    UserState& s = core();
    if (s.systemClassesReady) return;
    // Set before registering, so that a class search made during the registration returns here
    // instead of starting it again.
    s.systemClassesReady = true;
    registerControlClasses();
}

WindowClass* findClass(LPCSTR name, HINSTANCE instance) {
    ensureSystemClasses();
    return lookup(name, instance);
}

} // namespace user

using user::core;

ATOM RegisterClass(const WNDCLASS* wc) {
    // The name must be a non-empty string, as an atom cannot name a new class, and each extra size
    // must lie in 0 to 4096.
    if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->lpszClassName[0] == '\0' || wc->lpfnWndProc == nullptr || wc->cbClsExtra < 0 ||
        wc->cbWndExtra < 0 || wc->cbClsExtra > 4096 || wc->cbWndExtra > 4096)
        return 0;
    const bool global = (wc->style & CS_GLOBALCLASS) != 0;
    // A private class may not reuse the name of a global one, nor of another class of its own
    // instance; two instances may each have a private class of the same name.
    if (user::lookupExact(wc->lpszClassName, global ? HINSTANCE(0) : wc->hInstance)) return 0;
    auto c = std::make_unique<user::WindowClass>();
    c->name = wc->lpszClassName;
    c->key = user::classKey(wc->lpszClassName);
    c->wc = *wc;
    // These pointers belong to the caller and may not outlive the call; the name lives on in the
    // class's own copy.
    c->wc.lpszClassName = nullptr;
    c->wc.lpszMenuName = nullptr;
    c->global = global;
    c->atom = core().nextAtom++;
    c->extra.assign(std::size_t(wc->cbClsExtra), 0);
    // Read now, because the move below leaves `c` empty.
    const ATOM atom = c->atom;
    core().classes.push_back(std::move(c));
    return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance) {
    user::UserState& s = core();
    user::WindowClass* c = user::lookupExact(className, instance);
    // Windows point straight at their class, so it may not be erased while any still use it.
    if (!c || c->windows > 0) return FALSE;
    for (auto it = s.classes.begin(); it != s.classes.end(); ++it) {
        if (it->get() == c) {
            s.classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc) {
    user::WindowClass* c = user::findClass(className, instance);
    if (!c || wc == nullptr) return FALSE;
    *wc = c->wc;
    // The stored pointer is null, so the caller gets back the very name or atom it passed in.
    wc->lpszClassName = className;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    user::WindowClass* c = user::classOf(hwnd);
    if (!c || buffer == nullptr || size <= 0) return 0;
    // One byte is kept for the terminator: "Button" with size 4 gives "But" and returns 3.
    const int n = std::min<int>(size - 1, int(c->name.size()));
    std::memcpy(buffer, c->name.data(), std::size_t(n));
    buffer[n] = '\0';
    return n;
}

WORD GetClassWord(HWND hwnd, int offset) {
    user::WindowClass* c = user::classOf(hwnd);
    if (!c) return 0;
    switch (offset) {
    case GCW_HBRBACKGROUND: return c->wc.hbrBackground;
    case GCW_HCURSOR: return c->wc.hCursor;
    case GCW_HICON: return c->wc.hIcon;
    case GCW_STYLE: return c->wc.style;
    default: break;
    }
    // Both bytes of the word must lie inside the extra area: with 4 extra bytes, offsets 0 to 2
    // are accepted and 3 is refused.
    if (offset < 0 || std::size_t(offset) + 2 > c->extra.size()) return 0;
    // Low byte first, so the bytes 0x34 0x12 read as 0x1234; putting the word together from bytes
    // also allows odd offsets.
    return WORD(c->extra[std::size_t(offset)] | (c->extra[std::size_t(offset) + 1] << 8));
}

WORD SetClassWord(HWND hwnd, int offset, WORD value) {
    user::WindowClass* c = user::classOf(hwnd);
    if (!c) return 0;
    // Fetched before the write, since the previous value is the result. A return of 0 can mean
    // either a refused offset or an old value of 0.
    const WORD old = GetClassWord(hwnd, offset);
    switch (offset) {
    case GCW_HBRBACKGROUND: c->wc.hbrBackground = value; return old;
    case GCW_HCURSOR: c->wc.hCursor = value; return old;
    case GCW_HICON: c->wc.hIcon = value; return old;
    case GCW_STYLE: c->wc.style = value; return old;
    default: break;
    }
    if (offset < 0 || std::size_t(offset) + 2 > c->extra.size()) return 0;
    c->extra[std::size_t(offset)] = BYTE(value & 0xFF);
    c->extra[std::size_t(offset) + 1] = BYTE(value >> 8);
    return old;
}
