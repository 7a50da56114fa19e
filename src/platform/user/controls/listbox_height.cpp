// The list box's integral height: without LBS_NOINTEGRALHEIGHT the list makes
// its window lower, so that its client area holds whole rows and no row shows
// cut; the border and a shown horizontal bar stay below the rows.
//
// The list remembers the height its owner gave it and fits within that, not
// within the height it gave itself: a new font, or a horizontal bar coming
// and going, never makes it creep smaller and smaller.
#include "platform/user/controls/listbox.h"

namespace user {

namespace {

// A new height moves the bars, and the bars change the room for rows: a few
// passes settle it.
constexpr int kFitPasses = 3;

int heightOf(const RECT& r) {
    return r.bottom - r.top;
}

} // namespace

void ListBoxControl::fitIntegralHeight() {
    if ((style_ & LBS_NOINTEGRALHEIGHT) || fitting_) return;
    fitting_ = true;
    for (int pass = 0; pass < kFitPasses; ++pass) {
        RECT window;
        GetWindowRect(hwnd_, &window);
        const int height = heightOf(window);
        if (height != fittedHeight_) askedHeight_ = height; // the owner sized the list
        RECT client;
        GetClientRect(hwnd_, &client);
        const int frame = height - heightOf(client); // border and horizontal bar
        const int rows = (askedHeight_ - frame) / itemHeight_;
        // Where not even one row fits, the list keeps the height it was given.
        const int wanted = rows >= 1 ? frame + rows * itemHeight_ : askedHeight_;
        fittedHeight_ = wanted;
        if (wanted == height) break;
        POINT origin{window.left, window.top};
        if (const HWND parent = GetParent(hwnd_)) ScreenToClient(parent, &origin);
        MoveWindow(hwnd_, origin.x, origin.y, window.right - window.left, wanted, TRUE);
        if (!IsWindow(hwnd_)) break;
    }
    fitting_ = false;
}

} // namespace user
