/*
 * Searches the line table from the view position and shows a page with the hit in or near its
 * middle. The page is built in the shared page text, handed to the text box, and the hit line is
 * then selected by its offsets in that text. The centre line stays behind as the view position,
 * from which findNext moves on.
 */
#include "viewer/find_next.h"

#include "platform/user/user.h"
#include "search/case_fold.h"
#include "services/windows.h"
#include "viewer/page_size.h"
#include "viewer/page_text.h"
#include "viewer/viewer_state.h"

#include <algorithm>
#include <string_view>

namespace viewer {
namespace {

bool lineContains(const std::string& line, const std::string& wanted, bool matchCase) {
    // An empty search string would otherwise be found at offset 0 of each line.
    if (line.empty() || wanted.empty()) return false;
    if (matchCase) return line.find(wanted) != std::string::npos;
    return caseFold(line).find(caseFold(wanted)) != std::string::npos;
}

} // namespace

void findFromPosition() {
    ViewerState& v = viewerState();
    v.pageText.clear();
    // Asked anew at each find; without a callback, case is ignored.
    const bool matchCase = v.view.matchCase && v.view.matchCase();
    const std::string& wanted = v.view.searchString;
    const int n = v.lineCount;

    int hitLine = -1;
    for (int i = v.viewPosition; i < n; ++i) {
        if (lineContains(tableLine(i), wanted, matchCase)) {
            hitLine = i;
            break;
        }
    }
    const int half = halfPageOf(v.pageSpan);
    // Without a hit the page moves to the end of the table.
    int centre = hitLine >= 0 ? hitLine : std::max(v.viewPosition, n);
    centre = std::max(centre, half);

    // Stays 0 to 0, an empty selection, when nothing is found or the page is full before the hit
    // line.
    int selStart = 0;
    int selEnd = 0;
    for (int i = centre - half; i <= centre + half; ++i) {
        // Taken before the line is appended: after lines of 10 and 5 bytes, each with CR LF, the
        // offset is 19, and a hit line of 8 bytes is selected from 19 to 27.
        const int offset = static_cast<int>(v.pageText.size());
        if (!appendPageLine(i)) break;
        // The selection covers the hit line's bytes, not its CR LF.
        if (i == hitLine) {
            selStart = offset;
            selEnd = offset + static_cast<int>(tableLine(i).size());
        }
        if (i == n - 1) break;
    }

    if (hitLine < 0)
        messageBox("Suchbegriff konnte nicht gefunden werden", v.view.programTitle,
                   MB_OK | MB_ICONHAND);

    HWND box = controlHandle(windowNumber, textBox);
    SendMessage(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(v.pageText.c_str()));
    SendMessage(box, EM_SETREADONLY, TRUE, 0);
    SetFocus(box);
    SendMessage(box, EM_SETSEL, 0, MAKELPARAM(WORD(selStart), WORD(selEnd)));
    SetScrollPos(controlHandle(windowNumber, scrollBar), SB_CTL, centre, TRUE);
    v.viewPosition = centre;
}

void findNext() {
    ViewerState& v = viewerState();
    v.viewPosition += halfPageOf(v.pageSpan);
    findFromPosition();
}

} // namespace viewer
