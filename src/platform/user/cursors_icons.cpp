// Cursors (the stand-in's arrow, I-beam and hourglass, shown by the backend)
// and icons: stock icons and the program's icon resources, found by number or "#n".
#include "platform/display/display.h"
#include "platform/user/core_state.h"
#include "platform/user/resources.h"

#include <cstdlib>

namespace {

constexpr HCURSOR kArrow = 0x7F00;
constexpr HCURSOR kIBeam = 0x7F01;
constexpr HCURSOR kWait = 0x7F02;

HCURSOR& currentCursor() {
    return user::core().cursor;
}

// A resource name: MAKEINTRESOURCE(n) or "#n"; 0 when it is neither.
WORD resourceNumber(LPCSTR name) {
    if (name == nullptr) return 0;
    if (IS_INTRESOURCE(name)) return WORD(reinterpret_cast<std::uintptr_t>(name));
    if (name[0] != '#' || name[1] == '\0') return 0;
    char* end = nullptr;
    const long n = std::strtol(name + 1, &end, 10);
    if (*end != '\0' || n <= 0 || n > 0xFFFF) return 0;
    return WORD(n);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    switch (resourceNumber(name)) {
    case IDC_ARROW_ID: return kArrow;
    case IDC_IBEAM_ID: return kIBeam;
    case IDC_WAIT_ID: return kWait;
    default: return 0;
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR old = currentCursor();
    if (cursor == 0 || cursor == old) return old;
    display::CursorShape shape = display::CursorShape::Arrow;
    if (cursor == kIBeam) shape = display::CursorShape::IBeam;
    if (cursor == kWait) shape = display::CursorShape::Wait;
    if (cursor != kArrow && cursor != kIBeam && cursor != kWait) return old;
    currentCursor() = cursor;
    display::backend().setCursor(shape);
    return old;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    const WORD n = resourceNumber(name);
    if (n == 0) return 0;
    user::ensureSystemClasses(); // they register the stock icons
    const auto& icons = user::core().icons;
    auto it = icons.find({instance, n});
    if (it == icons.end()) it = icons.find({HINSTANCE(0), n}); // the stock icons
    return it == icons.end() ? 0 : it->second;
}

namespace user {

void registerIconResource(HINSTANCE instance, WORD id, HICON icon) {
    if (icon == 0)
        core().icons.erase({instance, id});
    else
        core().icons[{instance, id}] = icon;
}

} // namespace user
