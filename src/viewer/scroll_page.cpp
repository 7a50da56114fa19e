/*
 * Moves the view position by one scroll event and rebuilds the text box's page from it. Here the
 * view position is the top line, while a find leaves its centre line there, so the first step
 * after a find counts from that centre.
 */
#include "viewer/scroll_page.h"

#include "platform/user/user.h"
#include "services/windows.h"
#include "viewer/page_text.h"
#include "viewer/viewer_state.h"

#include <algorithm>

namespace viewer {

void scrollPage(bool setScrollBox) {
    ViewerState& v = viewerState();
    v.pageText.clear();
    // The span is one less than the page's rows, so the bound is inclusive; rows beyond the table
    // come out blank.
    for (int i = v.viewPosition; i <= v.viewPosition + v.pageSpan; ++i)
        if (!appendPageLine(i)) break;
    HWND box = controlHandle(windowNumber, textBox);
    SendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(v.pageText.c_str()));
    SendMessage(box, EM_SETREADONLY, TRUE, 0);
    if (setScrollBox)
        SetScrollPos(controlHandle(windowNumber, scrollBar), SB_CTL, v.viewPosition, TRUE);
}

void scrollStep(EventKind kind) {
    ViewerState& v = viewerState();
    const int n = v.lineCount;
    const int s = v.pageSpan;
    switch (kind) {
    case EventKind::LineUp:
        if (v.viewPosition > 0) {
            --v.viewPosition;
            scrollPage(true);
        }
        break;
    case EventKind::LineDown:
        // Lets the position reach n, one past the last line.
        if (v.viewPosition <= n - 1) {
            ++v.viewPosition;
            scrollPage(true);
        }
        break;
    case EventKind::PageUp:
        v.viewPosition = std::max(v.viewPosition, s) - s;
        scrollPage(true);
        break;
    case EventKind::PageDown:
        v.viewPosition = std::min(v.viewPosition, n - s) + s;
        scrollPage(true);
        break;
    case EventKind::ThumbVertical:
        // The event layer has already moved the scroll box to where it was released.
        v.viewPosition = std::max(0, GetScrollPos(controlHandle(windowNumber, scrollBar), SB_CTL));
        scrollPage(false);
        break;
    default: break;
    }
}

} // namespace viewer
