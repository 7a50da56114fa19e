// The lookup of a key's symbols as SDL reaches it: a lookup in no layout (a
// keyboard that entered before its first modifiers event) or without a
// keymap answers "no symbols" instead of reading outside the keymap; every
// other lookup is xkbcommon's own answer.
#include "platform/display/sdl/xkb_layout_guard.h"

#include <gtest/gtest.h>

#ifdef QOR_HAVE_XKBCOMMON
#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace {

// A keymap as a virtual keyboard sends it: one layout, a keycode per symbol.
// clang-format off
constexpr const char* kKeymap = R"keymap(xkb_keymap {
xkb_keycodes "(unnamed)" { minimum = 8; maximum = 10; <K1> = 9; <K2> = 10; };
xkb_types "(unnamed)" { include "complete" };
xkb_compatibility "(unnamed)" { include "complete" };
xkb_symbols "(unnamed)" { key <K1> {[ Shift_L ]}; key <K2> {[ x ]}; };
};
)keymap";
// clang-format on

TEST(XkbLayoutGuard, NoLayoutOrNoKeymapHasNoSymbols) {
    ASSERT_TRUE(display::prepareXkbLayoutGuard());
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    ASSERT_NE(context, nullptr);
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_string(context.get(), kKeymap, XKB_KEYMAP_FORMAT_TEXT_V1,
                                   XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    ASSERT_NE(keymap, nullptr);
    struct Case {
        bool withKeymap;
        xkb_keycode_t key;
        xkb_layout_index_t layout;
        int count;
        xkb_keysym_t first;
    } cases[] = {
        {true, 9, 0, 1, XKB_KEY_Shift_L},
        {true, 10, 0, 1, XKB_KEY_x},
        {true, 10, 1, 1, XKB_KEY_x}, // out of range: wrapped, as xkbcommon does
        {true, 9, XKB_LAYOUT_INVALID, 0, 0},
        {true, 10, XKB_LAYOUT_INVALID, 0, 0},
        {true, 200, 0, 0, 0}, // a key the keymap does not have
        {false, 9, 0, 0, 0},
        {false, 9, XKB_LAYOUT_INVALID, 0, 0},
    };
    for (const Case& c : cases) {
        const xkb_keysym_t* syms = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(c.withKeymap ? keymap.get() : nullptr,
                                                           c.key, c.layout, 0, &syms);
        EXPECT_EQ(count, c.count) << c.withKeymap << " " << c.key << " " << c.layout;
        if (count > 0 && syms != nullptr) {
            EXPECT_EQ(syms[0], c.first) << c.key;
        }
    }
}

} // namespace
#endif
