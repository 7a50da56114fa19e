// The background colour of a numbered window: a brush kept in its slot and
// painted by the window procedure.
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "services/layer_state.h"
#include "services/windows.h"

namespace {

void dropBrush(WindowSlot& slot, HBRUSH keep = 0) {
    if (slot.backgroundBrush != 0 && slot.backgroundBrush != keep)
        DeleteObject(slot.backgroundBrush);
    slot.backgroundBrush = 0;
}

} // namespace

void setBackground(int number, DWORD colour) {
    if (!validWindowNumber(number)) return;
    WindowSlot& slot = layerState().slots[std::size_t(number)];
    HBRUSH brush = 0;
    if (colour == 0) {
        dropBrush(slot);
        return;
    }
    if (HIWORD(colour) == 0xFFFF) {
        brush = LOWORD(colour); // an existing brush handed over by the program
    } else if ((colour >> 24) != 0) {
        dropBrush(slot);
        return;
    } else {
        brush = CreateSolidBrush(colour);
    }
    dropBrush(slot, brush);
    slot.backgroundBrush = brush;
    if (slot.window != 0 && IsWindow(slot.window)) InvalidateRect(slot.window, nullptr, FALSE);
}
