// SDL 2.26's Wayland driver asks xkbcommon for the symbols of a key in the
// layout it last heard of in the compositor's modifiers event. A keyboard
// that joins the seat after the program started enters the window before any
// such event; when a key is held down at that moment, SDL asks for it with
// its "no layout yet" value (XKB_LAYOUT_INVALID), libxkbcommon 1.5 reads
// outside the key's layouts and the program ends with SIGSEGV. SDL takes the
// function through ordinary symbol lookup (it is linked to xkbcommon, not
// loading it by hand), so this definition in the program comes first. It
// answers "no symbols" for that layout and for a missing keymap, as for a
// key the keymap does not know: SDL then does not count the held key as
// pressed, as the protocol allows for keys down at enter. Every other call
// goes to xkbcommon unchanged.
#include "platform/display/sdl/xkb_layout_guard.h"

#include <cstdint>
#include <dlfcn.h>

namespace {

using Keysym = std::uint32_t;
using Lookup = int (*)(struct xkb_keymap*, std::uint32_t, std::uint32_t, std::uint32_t,
                       const Keysym**);

constexpr std::uint32_t kNoLayout = 0xffffffffu; // XKB_LAYOUT_INVALID

Lookup findXkbLookup();

// xkbcommon's own function, found once (the next definition after this one).
Lookup xkbLookup() {
    static const Lookup lookup = findXkbLookup();
    return lookup;
}

} // namespace

extern "C" int xkb_keymap_key_get_syms_by_level(struct xkb_keymap* keymap, std::uint32_t key,
                                                std::uint32_t layout, std::uint32_t level,
                                                const Keysym** symsOut) {
    const Lookup lookup = xkbLookup();
    if (keymap == nullptr || layout == kNoLayout || lookup == nullptr) {
        if (symsOut != nullptr) *symsOut = nullptr;
        return 0;
    }
    return lookup(keymap, key, layout, level, symsOut);
}

namespace {

Lookup findXkbLookup() {
    static const char name[] = "xkb_keymap_key_get_syms_by_level";
    void* found = dlvsym(RTLD_NEXT, name, "V_0.5.0");
    if (found == nullptr) found = dlsym(RTLD_NEXT, name);
    const auto lookup = reinterpret_cast<Lookup>(found);
    return lookup == &xkb_keymap_key_get_syms_by_level ? nullptr : lookup;
}

} // namespace

namespace display {

bool prepareXkbLayoutGuard() {
    return xkbLookup() != nullptr;
}

} // namespace display
