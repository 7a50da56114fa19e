// The viewer window: its title, style, place and size, its five controls laid
// out from the screen size, how it ends, and that the main window's commands
// are ignored while it is open.
#include "services/layer_state.h"
#include "viewer/viewer_run.h"

#include <cctype>

namespace {

using namespace viewertest;

// Folds byte by byte with the C library's tolower. The cast to unsigned char is needed because
// tolower is undefined for negative values, which a plain char above 0x7F can be. An empty string
// comes back empty.
std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Window class names are case-insensitive, so the name is folded and callers compare against
// lower-case literals such as "edit". The buffer starts zeroed, so a failed GetClassName gives an
// empty string; a name longer than 31 characters is cut.
std::string classOf(HWND h) {
    char name[32] = {};
    GetClassName(h, name, int(sizeof name));
    return lower(name);
}

// Each case runs the whole program once. The script calls only queue steps, which take effect
// inside finish(), so the title is read by a step while the viewer is open and compared after the
// run. Locals captured by reference must therefore live until finish() returns.
TEST(ViewerWindow, TitleNamesTheSearchStringAsSearchedAndTheListing) {
    struct Case {
        const char* label;
        bool matchCase;
        std::string typed; // UTF-8
        std::string line;  // code page 1252
        // The title shows the string in the form it was searched. In the second case the typed
        // bytes C3 A4 are one letter, E4 in the listing's code page; with case ignored it appears
        // in the title as its capital, C4, followed by BC.
        std::string title; // code page 1252
    } cases[] = {
        {"match case", true, "ABC", "10 PRINT ABC", "Suche von ABC in der Datei TEST.LST"},
        {"case ignored: the folded string", false,
         "\xC3\xA4"
         "bc",
         "10 PRINT \xE4"
         "Bc",
         "Suche von \xC4"
         "BC in der Datei TEST.LST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run("640x480", false); // short names: the listing list shows TEST.LST
        run.write("TEST.LST", listingOf({"REM", c.line}));
        run.start();
        // Matching case is the state at start-up, so only the other case clicks the option. That
        // click moves the focus, and searchFor types into whatever has it, hence the click on
        // control 104 before typing.
        if (!c.matchCase) {
            script::click(script::control(mainRef(), matchCaseId));
            script::click(script::control(mainRef(), 104));
        }
        searchFor(c.typed);
        clickViewButton();
        std::string title;
        script::check([&] { title = script::textOf(viewerWindow()); }, "title");
        clickViewer(closeId);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(title, c.title);
    }
}

// A snapshot filled by script steps while the windows exist and compared after the run, when they
// are gone. The entries of controls follow the order of ids in the test below.
struct Layout {
    HWND window = 0;
    DWORD style = 0, exStyle = 0;
    HWND parent = 0;
    RECT client{}, frame{};
    struct Control {
        std::string cls, text;
        DWORD style = 0;
        RECT rect{};
        HFONT font = 0;
    } controls[5];
    bool mainEnabled = false;
    bool focusOnTextBox = false;
    COLORREF background = 0;
    std::pair<int, int> range;
    // Like the other flags here, these two start at the value the test rejects, so a step that
    // never ran shows up as a failure.
    bool dialogUnitsWhileOpen = true, dialogUnitsAfter = false;
    bool viewerGone = false;
};

TEST(ViewerWindow, StylePlaceSizeAndControlsFollowTheScreen) {
    // The order matters: index i links this list, seen.controls and expected.
    const int ids[5] = {textBoxId, scrollBarId, findNextId, copyId, closeId};
    struct Screen {
        const char* size;
        int w, h;
    } screens[] = {{"640x480", 640, 480}, {"800x600", 800, 600}};
    for (const Screen& sc : screens) {
        SCOPED_TRACE(sc.size);
        ViewerRun run(sc.size);
        // The listing has 30 lines with its only hit at index 3; the line count returns below as
        // the upper end of the scroll range.
        run.write("TEST.LST", listingOf(numberedLines(30, {{3, "PRINT ABC"}})));
        run.start();
        searchFor("ABC");
        clickViewButton();
        Layout seen;
        script::check([&, ids] {
            const HWND v = viewerWindow();
            seen.window = v;
            seen.style = DWORD(GetWindowLong(v, GWL_STYLE));
            seen.exStyle = DWORD(GetWindowLong(v, GWL_EXSTYLE));
            seen.parent = GetParent(v);
            GetClientRect(v, &seen.client);
            GetWindowRect(v, &seen.frame);
            for (int i = 0; i < 5; ++i) {
                const HWND c = viewerControl(ids[i]);
                seen.controls[i].cls = classOf(c);
                seen.controls[i].text = script::textOf(c);
                seen.controls[i].style = DWORD(GetWindowLong(c, GWL_STYLE));
                seen.controls[i].rect = script::rectIn(v, c);
                seen.controls[i].font = HFONT(SendMessage(c, WM_GETFONT, 0, 0));
            }
            seen.mainEnabled = IsWindowEnabled(windowHandle(1)) != FALSE;
            seen.focusOnTextBox = GetFocus() == viewerControl(textBoxId);
            // The point (2, 2) lies left of and above every control, the nearest starting at (5,
            // 5), so it shows the window's own background.
            seen.background = script::pixel(v, 2, 2);
            seen.range = scrollRange();
            seen.dialogUnitsWhileOpen = layerState().dialogUnits;
        });
        clickViewer(closeId);
        // This has to be a second step after the close click. The saved handle is tested as well
        // as the lookup by number, so a window that was only unregistered but still exists would
        // be noticed.
        script::check([&] {
            seen.viewerGone = viewerWindow() == 0 && !IsWindow(seen.window);
            seen.dialogUnitsAfter = layerState().dialogUnits;
        });
        quitProgram();
        EXPECT_EQ(run.finish(), 0);

        // 0x00C80000 is WS_CAPTION (0x00C00000) plus WS_SYSMENU (0x00080000). WS_VISIBLE is masked
        // out here and checked on its own in the next line.
        EXPECT_EQ(seen.style & ~WS_VISIBLE, 0x00C80000u) << "caption and system menu only";
        EXPECT_TRUE(seen.style & WS_VISIBLE);
        EXPECT_EQ(seen.exStyle, 0u);
        EXPECT_EQ(seen.parent, 0);
        // Asked for at (0, 0) with a client area of W x H: the outer rectangle
        // grows by the caption and the borders, the client's top lies the caption's
        // height below y.
        const int border = GetSystemMetrics(SM_CYBORDER);
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        EXPECT_EQ(seen.frame.left, 0);
        EXPECT_EQ(seen.frame.top, -2 * border);
        // Only the height grows; the outer width stays exactly the screen width.
        EXPECT_EQ(seen.frame.right - seen.frame.left, sc.w);
        EXPECT_EQ(seen.frame.bottom - seen.frame.top, sc.h + 4 * border + caption);
        // Every control lies inside the client area the window got.
        for (const Layout::Control& c : seen.controls) {
            EXPECT_GE(c.rect.left, 0);
            EXPECT_GE(c.rect.top, 0);
            EXPECT_LE(c.rect.right, seen.client.right);
            EXPECT_LE(c.rect.bottom, seen.client.bottom);
        }

        const int w = sc.w, h = sc.h;
        // The text box and the scroll bar follow the screen size, while the buttons keep fixed
        // places. At 640x480 the text box spans (5, 34) to (615, 454) and the bar (614, 34) to
        // (632, 438), so they share one pixel column. The bar's size, 18 by h - 76, is repeated in
        // thumbCentreFor and downArrow and must change together with them.
        struct Expected {
            const char* cls;
            const char* text;
            DWORD style;
            RECT rect;
        } expected[5] = {
            {"edit", "", 0x50900804, {5, 34, 5 + w - 30, 34 + h - 60}},
            {"scrollbar", "", 0x50000001, {w - 26, 34, w - 26 + 18, 34 + h - 76}},
            {"button", "&Weitersuchen", 0x50000000, {5, 5, 150, 29}},
            {"button", "&Kopieren", 0x50000000, {155, 5, 235, 29}},
            {"button", "&Beenden", 0x50000000, {240, 5, 320, 29}},
        };
        const HGDIOBJ systemFont = GetStockObject(SYSTEM_FONT);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(ids[i]);
            const Layout::Control& c = seen.controls[i];
            EXPECT_EQ(c.cls, expected[i].cls);
            // The first two entries have no caption to compare: the text box's text is the page
            // itself.
            if (i >= 2) {
                EXPECT_EQ(c.text, expected[i].text);
            }
            // The text box's horizontal bar hides itself, and its style bit, while no
            // line is wider than the box; the other bits stay as created.
            const DWORD mask = i == 0 ? ~WS_HSCROLL : ~DWORD(0);
            EXPECT_EQ(c.style & mask, expected[i].style & mask) << "no tab stop, no default button";
            EXPECT_EQ(c.rect.left, expected[i].rect.left);
            EXPECT_EQ(c.rect.top, expected[i].rect.top);
            EXPECT_EQ(c.rect.right, expected[i].rect.right);
            EXPECT_EQ(c.rect.bottom, expected[i].rect.bottom);
            // WM_GETFONT answers 0 for a control that draws in the system font, so both answers
            // count.
            EXPECT_TRUE(c.font == 0 || c.font == systemFont) << "the system font";
        }
        EXPECT_TRUE(seen.mainEnabled) << "the main window is not disabled";
        EXPECT_TRUE(seen.focusOnTextBox);
        EXPECT_EQ(seen.background, RGB(192, 192, 192));
        // The upper end is the number of lines, 30, not the last index, 29.
        EXPECT_EQ(seen.range, std::make_pair(0, 30));
        EXPECT_FALSE(seen.dialogUnitsWhileOpen) << "the viewer works in pixels";
        EXPECT_TRUE(seen.viewerGone);
        EXPECT_TRUE(seen.dialogUnitsAfter) << "dialog units are back on";
    }
}

// Each way of closing is queued between two checks: the first proves that the viewer had opened,
// the second that it is gone while the main window is still visible and enabled. Without the
// first, a viewer that never opened would pass.
TEST(ViewerWindow, EndsByItsCloseButtonOrAnyCloseRequestAndOnlyTheViewerEnds) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing. Calling it
        // queues the closing steps at that point of the script.
        void (*close)();
    } cases[] = {
        {"&Beenden", [] { clickViewer(closeId); }},
        {"Alt+B", [] { script::key('B', script::Alt); }},
        {"close box of the viewer", [] { script::closeBox(viewerRef()); }},
        {"close box of the main window", [] { script::closeBox(mainRef()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run;
        run.write("TEST.LST", listingOf(numberedLines(10, {{3, "PRINT ABC"}})));
        run.start();
        searchFor("ABC");
        clickViewButton();
        bool open{}, endedOnlyTheViewer{};
        open = endedOnlyTheViewer = false;
        script::check([&] { open = viewerWindow() != 0; }, "open");
        c.close();
        script::check([&] {
            const HWND main = windowHandle(1);
            endedOnlyTheViewer =
                viewerWindow() == 0 && main != 0 && IsWindowVisible(main) && IsWindowEnabled(main);
        });
        quitProgram(); // the main loop goes on and ends only now
        EXPECT_EQ(run.finish(), 0);
        EXPECT_TRUE(open);
        EXPECT_TRUE(endedOnlyTheViewer);
    }
}

// Remembers the viewer's handle and page text, sends commands to both windows, then compares.
// Deviations are collected as texts, so one failure lists all that were found.
TEST(ViewerWindow, CommandsOfTheMainWindowAreIgnoredWhileItIsOpen) {
    ViewerRun run;
    run.write("TEST.LST", listingOf(numberedLines(10, {{3, "PRINT ABC"}})));
    run.start();
    searchFor("ABC");
    clickViewButton();
    HWND viewer{};
    std::string pageBefore;
    std::vector<std::string> seen;
    script::check([&] {
        viewer = viewerWindow();
        pageBefore = pageText();
    });
    script::key(VK_ESCAPE);                                  // in the viewer: IDCANCEL
    script::click(script::control(mainRef(), 2));            // quit
    script::click(script::control(mainRef(), 110));          // Info
    script::click(script::control(mainRef(), viewButtonId)); // view again
    script::key(VK_ESCAPE);                                  // in the main window: quit
    script::check([&] {
        // A viewer that was closed is reported here too, since the lookup then no longer gives the
        // remembered handle.
        if (viewerWindow() != viewer) seen.push_back("another viewer");
        if (pageText() != pageBefore) seen.push_back("the page changed");
        // Walks the visible top-level windows, so a dialog or message box opened by one of the
        // ignored commands is reported with its title.
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (IsWindowVisible(h) && h != viewer && h != windowHandle(1))
                seen.push_back("a window " + script::textOf(h));
        if (!IsWindowEnabled(windowHandle(1))) seen.push_back("main window disabled");
    });
    // With the viewer closed, a quit command that had been kept rather than dropped could take
    // effect, which the next step would notice.
    clickViewer(closeId);
    // The quit commands were not acted on: the main loop still waits for input.
    script::check([] { EXPECT_NE(windowHandle(1), 0); }, "main loop goes on");
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    EXPECT_TRUE(seen.empty()) << ::testing::PrintToString(seen);
}

} // namespace
