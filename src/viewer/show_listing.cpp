// The viewer window: opens window 3 on the current listing, loads its lines,
// finds the first hit and runs its own event loop until it is closed.
#include "viewer/viewer.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "search/line_reader.h"
#include "search/search_state.h"
#include "services/error_report.h"
#include "services/events.h"
#include "services/program.h"
#include "services/windows.h"
#include "shell/shell_state.h"
#include "viewer/copy_selection.h"
#include "viewer/find_next.h"
#include "viewer/page_size.h"
#include "viewer/scroll_page.h"
#include "viewer/viewer_state.h"

#include <new>
#include <string>

namespace viewer {
namespace {

constexpr DWORD viewerBackground = 0x00C0C0C0;

void openViewerWindow(int w, int h) {
    const std::string title =
        "Suche von " + searchState().searchString + " in der Datei " + shellState().currentListing;
    // WS_CAPTION | WS_SYSMENU; no window font, so the controls use the system font.
    openWindow(windowNumber, 0, 0, w, h, title, 0x00C8, 0x0000, 0, "");
    createControl("", textBox, "EDIT", 0x5090, 0x0804, 5, 34, w - 30, h - 60);
    createControl("", scrollBar, "SCROLLBAR", 0x5000, 0x0001, w - 26, 34, 18, h - 76);
    createControl("&Weitersuchen", findNextButton, "BUTTON", 0x5000, 0x0000, 5, 5, 145, 24);
    createControl("&Kopieren", copyButton, "BUTTON", 0x5000, 0x0000, 155, 5, 80, 24);
    createControl("&Beenden", closeButton, "BUTTON", 0x5000, 0x0000, 240, 5, 80, 24);
    endControls();
    setBackground(windowNumber, viewerBackground);
    showWindowFocused(windowNumber);
}

constexpr int errorNoMemoryForTable = -8;

void loadLineTable() {
    ViewerState& v = viewerState();
    try {
        v.lineTable.assign(lineTableSize, std::string());
        v.lineCount = 0;
        ListingReader reader = openListing(shellState().currentListing);
        while (v.lineCount < lineTableSize && !atEnd(reader))
            v.lineTable[static_cast<std::size_t>(v.lineCount++)] = nextLine(reader);
        closeListing(reader);
    } catch (const std::bad_alloc&) {
        // The error report closes every open file, the listing among them.
        reportError(errorNoMemoryForTable);
    }
}

int measureLineHeight() {
    HWND box = controlHandle(windowNumber, textBox);
    HDC dc = GetDC(box);
    DWORD extent = GetTextExtent(dc, "B[\xDCWQ", 5);
    ReleaseDC(box, dc);
    return HIWORD(extent);
}

void runViewerLoop() {
    ViewerState& v = viewerState();
    while (!v.viewerEndFlag) {
        waitEvent();
        // A copy of this turn's event: a find may show a message box, whose own
        // loop writes the record again, and what happens meanwhile is lost.
        const EventRecord e = eventRecord();
        // Neither the close request nor the command is tested for its window:
        // closing the main window ends only the viewer.
        if (e.kind == EventKind::Close) v.viewerEndFlag = true;
        if (e.message == WM_COMMAND) {
            switch (e.wParam) {
            case findNextButton: findNext(); break;
            case copyButton: copySelection(); break;
            case closeButton: v.viewerEndFlag = true; break;
            default: break;
            }
        }
        scrollStep(e.kind);
    }
}

} // namespace
} // namespace viewer

void showListing() {
    using namespace viewer;
    // Each opening starts afresh, also after a run that ended inside the viewer.
    resetViewerState();
    ViewerState& v = viewerState();
    setUnitMode(unitsPixels);
    const int w = screenWidth();
    const int h = screenHeight();
    openViewerWindow(w, h);
    loadLineTable();
    SetScrollRange(controlHandle(windowNumber, scrollBar), SB_CTL, 0, v.lineCount, TRUE);
    v.pageRows = pageRowsFor(h, measureLineHeight());
    v.pageSpan = v.pageRows - 1;
    v.viewPosition = 0;
    findFromPosition();
    runViewerLoop();

    resetViewerState();
    closeWindow(windowNumber);
    setUnitMode(unitsDialog);
}
