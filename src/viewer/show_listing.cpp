// The viewer window: opens window 3 on the current listing, loads its lines,
// finds the first hit and runs its own event loop until it is closed.
#include "viewer/viewer.h"

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "search/line_reader.h"
#include "services/error_report.h"
#include "services/events.h"
#include "services/program.h"
#include "services/windows.h"
#include "shared/error_numbers.h"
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

// The sums are the numbers the viewer has always given.
constexpr DWORD windowStyle = WS_CAPTION | WS_SYSMENU;
constexpr DWORD child = WS_CHILD | WS_VISIBLE;
constexpr DWORD textBoxStyle = child | WS_BORDER | WS_HSCROLL | ES_READONLY | ES_MULTILINE;
constexpr DWORD scrollBarStyle = child | SBS_VERT;
constexpr DWORD buttonStyle = child | BS_PUSHBUTTON;
static_assert(windowStyle == 0x00C80000);
static_assert(textBoxStyle == 0x50900804);
static_assert(scrollBarStyle == 0x50000001);
static_assert(buttonStyle == 0x50000000);

void createViewerControl(const char* text, int id, const char* className, DWORD style, int x, int y,
                         int width, int height) {
    createControl(text, id, className, HIWORD(style), LOWORD(style), x, y, width, height);
}

void openViewerWindow(int w, int h) {
    const ListingView& view = viewerState().view;
    const std::string title = "Suche von " + view.searchString + " in der Datei " + view.listing;
    // No window font, so the controls use the system font.
    openWindow(windowNumber, 0, 0, w, h, title, HIWORD(windowStyle), LOWORD(windowStyle), 0, "");
    createViewerControl("", textBox, "EDIT", textBoxStyle, 5, 34, w - 30, h - 60);
    createViewerControl("", scrollBar, "SCROLLBAR", scrollBarStyle, w - 26, 34, 18, h - 76);
    createViewerControl("&Weitersuchen", findNextButton, "BUTTON", buttonStyle, 5, 5, 145, 24);
    createViewerControl("&Kopieren", copyButton, "BUTTON", buttonStyle, 155, 5, 80, 24);
    createViewerControl("&Beenden", closeButton, "BUTTON", buttonStyle, 240, 5, 80, 24);
    endControls();
    setBackground(windowNumber, viewerBackground);
    showWindowFocused(windowNumber);
}

void loadLineTable() {
    ViewerState& v = viewerState();
    try {
        v.lineTable.assign(lineTableSize, std::string());
        v.lineCount = 0;
        ListingReader reader = openListing(v.view.listing);
        if (!reader.open) reportError(errorOpenFailed);
        while (v.lineCount < lineTableSize && !atEnd(reader))
            v.lineTable[static_cast<std::size_t>(v.lineCount++)] = nextLine(reader);
        closeListing(reader);
    } catch (const std::bad_alloc&) {
        // The error report closes every open file, the listing among them.
        reportError(errorNoMemoryForTexts);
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

void showListing(const ListingView& view) {
    using namespace viewer;
    // Each opening starts afresh, also after a run that ended inside the viewer.
    resetViewerState();
    ViewerState& v = viewerState();
    v.view = view;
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
