/*
 * Looks for the next line of the loaded table that holds the wanted string and rebuilds the text
 * box around it. The view position is the shared state: a find reads it as its starting line and
 * leaves the page's centre there, so the next find goes on from what was shown. A miss still
 * produces a page, centred at the end of the table or beyond.
 */
#include "viewer/find_next.h"

#include "platform/user/user.h"
#include "search/case_fold.h"
#include "search/search_pattern.h"
#include "services/windows.h"
#include "viewer/page_size.h"
#include "viewer/page_text.h"
#include "viewer/viewer_state.h"

#include <algorithm>
#include <string_view>

namespace viewer {

void findFromPosition() {
    ViewerState& v = viewerState();
    v.pageText.clear();
    const bool matchCase = v.view.matchCase && v.view.matchCase();
    const std::string& wanted = v.view.searchString;
    // Unlike the search, which is handed the string folded, the find folds it
    // itself: its case mode is read anew from the box at every find.
    const SearchPattern pattern = preparePattern(matchCase ? wanted : caseFold(wanted), matchCase);
    const int n = v.lineCount;

    int hitLine = -1;
    for (int i = v.viewPosition; i < n; ++i) {
        if (lineHolds(pattern, tableLine(i))) {
            hitLine = i;
            break;
        }
    }
    const int half = halfPageOf(v.pageSpan);
    int centre = hitLine >= 0 ? hitLine : std::max(v.viewPosition, n);
    centre = std::max(centre, half);

    int selStart = 0;
    int selEnd = 0;
    for (int i = centre - half; i <= centre + half; ++i) {
        const int offset = static_cast<int>(v.pageText.size());
        if (!appendPageLine(i)) break;
        // The selection covers the hit line's bytes, not its CR LF.
        if (i == hitLine) {
            selStart = offset;
            selEnd = offset + static_cast<int>(tableLine(i).size());
        }
        // Ends the page at the last loaded line, since tableLine would go on with empty ones.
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
