/*
 * Finds a visible message box by caption and reads from it what a user would see: text, button
 * count, red pixels and anything drawn outside its controls. The reading is done in a script step,
 * while the box is open, and the result is copied into a structure that the test examines after
 * the run.
 */
#include "program/message_boxes.h"

#include "platform/user/testing.h"

#include <algorithm>
#include <vector>

namespace testrun {

HWND findBox(const std::string& caption) {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h) || script::textOf(h) != caption) continue;
        char cls[32] = {};
        GetClassName(h, cls, int(sizeof cls));
        const std::string name(cls);
        // Windows of the program's own class can have the same caption; skipping them leaves the
        // box.
        if (name.size() == 6 && name.substr(4) == "QX") continue;
        return h;
    }
    return 0;
}

BoxSeen readBox(const std::string& caption) {
    BoxSeen seen;
    const HWND box = findBox(caption);
    // When there is no box, the defaults are returned with found false, so a missing box shows up
    // in the test's expectations.
    if (box == 0) return seen;
    seen.found = true;
    seen.caption = caption;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassName(child, cls, int(sizeof cls));
        const std::string name(cls);
        if (name == "Button" || name == "button" || name == "BUTTON") ++seen.buttons;
        if ((name == "Static" || name == "static") && GetDlgCtrlID(child) == 0xFFFF)
            seen.text = script::textOf(child);
    }
    // Pending painting is carried out first; otherwise the pixels read below could be those from
    // before the box was drawn.
    user::flushPaints();
    RECT client{};
    GetClientRect(box, &client);
    std::vector<RECT> children;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // Child rectangles come in screen coordinates and are brought into the box's client area,
        // where the pixels are counted.
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(box, &a);
        ScreenToClient(box, &b);
        children.push_back(RECT{a.x, a.y, b.x, b.y});
    }
    // The corner pixel serves as the background colour, so nothing may be drawn at 0,0.
    const COLORREF background = script::pixel(box, 0, 0);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF c = script::pixel(box, x, y);
            if (c == script::noPixel) continue;
            if (GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80) seen.redPixels = true;
            const POINT p{x, y};
            const bool onChild = std::any_of(children.begin(), children.end(),
                                             [p](const RECT& r) { return PtInRect(&r, p); });
            if (!onChild && c != background) ++seen.drawnOutsideControls;
        }
    return seen;
}

void answerBox(const std::string& caption, BoxSeen* seen) {
    // seen is written when the step runs, so it must stay valid until the script has been run.
    script::check([caption, seen] { *seen = readBox(caption); }, "read box " + caption);
    script::key(VK_RETURN);
}

} // namespace testrun
