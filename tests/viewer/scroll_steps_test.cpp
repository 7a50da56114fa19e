// The viewer's scroll steps on a 640 x 480 screen (R = 24, S = 23): which
// requests move the view position, the page of R lines they show, the scroll
// box, and that a step that changes nothing leaves the page as it was.
#include "viewer/viewer_run.h"

namespace {

using namespace viewertest;

constexpr int screenH = 480;
constexpr int barHeight = screenH - 76;
constexpr int rows = 24;

// Mouse actions on the viewer's scroll bar, as a user makes them.
void lineUp() {
    script::click(viewerControlRef(scrollBarId), upArrow());
}
void lineDown() {
    script::click(viewerControlRef(scrollBarId), downArrow(screenH));
}
// The page areas next to the arrows; only where the thumb does not stand.
void pageUp() {
    script::click(viewerControlRef(scrollBarId), POINT{9, 30});
}
void pageDown() {
    script::click(viewerControlRef(scrollBarId), POINT{9, barHeight - 30});
}

const std::vector<std::string> tenLines = numberedLines(10, {{3, "PRINT ABC"}});
const std::vector<std::string> hundredLines = numberedLines(100, {{3, "PRINT ABC"}});

struct Outcome {
    std::string pageBefore, pageAfter;
    std::pair<int, int> selAfter{-1, -1};
    int posBefore = -1, posAfter = -1;
    bool readOnlyAfter = false;
};

// What the viewer shows around `action`: before it, the test marks the
// selection and clears the read-only bit, so that a step that rebuilds the
// page is told apart from one that does nothing.
Outcome runStep(const std::vector<std::string>& listing, const std::vector<void (*)()>& setup,
                void (*action)()) {
    ViewerRun run;
    run.write("TEST.LST", listingOf(listing));
    run.start();
    searchFor("ABC");
    clickViewButton();
    for (auto s : setup)
        s();
    Outcome o;
    script::check([&] {
        const HWND box = viewerControl(textBoxId);
        SendMessage(box, EM_SETSEL, 0, MAKELPARAM(1, 4));
        SendMessage(box, EM_SETREADONLY, FALSE, 0);
        o.pageBefore = pageText();
        o.posBefore = scrollPos();
    });
    action();
    script::check([&] {
        o.pageAfter = pageText();
        o.selAfter = selection();
        o.posAfter = scrollPos();
        o.readOnlyAfter = (GetWindowLong(viewerControl(textBoxId), GWL_STYLE) & ES_READONLY) != 0;
    });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    return o;
}

void expectNothingHappened(const Outcome& o) {
    EXPECT_EQ(o.pageAfter, o.pageBefore);
    EXPECT_EQ(o.selAfter, std::make_pair(1, 4)) << "the selection stays";
    EXPECT_FALSE(o.readOnlyAfter) << "no page was handed over";
    EXPECT_EQ(o.posAfter, o.posBefore);
}

void expectScrollPage(const Outcome& o, const std::vector<std::string>& listing, int first,
                      int scrollBox) {
    const Page p = splitPage(o.pageAfter);
    EXPECT_TRUE(p.complete) << "every line ends in CR LF";
    EXPECT_EQ(p.lines, slice(listing, first, first + rows - 1)) << "R lines from " << first;
    EXPECT_EQ(o.selAfter, std::make_pair(0, 0)) << "nothing selected";
    EXPECT_TRUE(o.readOnlyAfter) << "EM_SETREADONLY after the page";
    EXPECT_EQ(o.posAfter, scrollBox);
}

// The worked example: 10 lines, the string in line 3; the opening find leaves
// P = 12 (scroll box at its maximum 10) and shows lines 0 to 9.
TEST(ScrollSteps, TheTenLineListing) {
    struct Case {
        const char* label;
        void (*action)();
        int first; // -1: nothing happens
        int scrollBox;
    } cases[] = {
        {"line down at 12 > 9 does nothing", lineDown, -1, 10},
        {"line up shows lines 11 to 34, all empty", lineUp, 11, 10},
        {"page up shows lines 0 to 23", pageUp, 0, 0},
        // The thumb stands at the bottom: the bar has no page-down area.
        {"page down: P = min(12, 10 - 23) + 23 = 10", [] { postScrollStep(SB_PAGEDOWN); }, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome o = runStep(tenLines, {}, c.action);
        const Page opening = splitPage(o.pageBefore);
        EXPECT_EQ(opening.lines, tenLines) << "the opening find shows lines 0 to 9";
        EXPECT_TRUE(opening.complete);
        EXPECT_EQ(o.posBefore, 10) << "P = 12 lies above the range: the box at its maximum";
        if (c.first < 0)
            expectNothingHappened(o);
        else
            expectScrollPage(o, tenLines, c.first, c.scrollBox);
    }
}

TEST(ScrollSteps, EdgesOfTheRange) {
    struct Case {
        const char* label;
        std::vector<void (*)()> setup;
        void (*action)();
        int first; // -1: nothing happens
        int scrollBox;
    } cases[] = {
        {"line up at P = 0", {pageUp}, lineUp, -1, 0},
        // At P = 0 the thumb is at the top: no page-up area to click.
        {"page up at P = 0 builds the page from line 0 again",
         {pageUp},
         [] { postScrollStep(SB_PAGEUP); },
         0,
         0},
        {"page up from the find page at 12", {}, pageUp, 0, 0},
        {"line down from the find page at 12", {}, lineDown, 13, 13},
        {"page down from 12", {}, pageDown, 35, 35},
        {"page down near the end stops at N", {pageDown, pageDown, pageDown}, pageDown, 100, 100},
        {"the thumb released at the bottom: R empty lines",
         {},
         [] {
             script::drag(viewerControlRef(scrollBarId), thumbCentreFor(screenH, 100, 12),
                          POINT{9, barHeight + 20});
         },
         100,
         100},
        {"the thumb released in the middle",
         {},
         [] {
             const POINT from = thumbCentreFor(screenH, 100, 12);
             const POINT to = thumbCentreFor(screenH, 100, 50);
             script::drag(viewerControlRef(scrollBarId), from, POINT{from.x, to.y});
         },
         50,
         50},
        {"line down at P = N - 1 reaches N",
         {[] {
              script::drag(viewerControlRef(scrollBarId), thumbCentreFor(screenH, 100, 12),
                           POINT{9, barHeight + 20});
          },
          lineUp},
         lineDown,
         100,
         100},
        {"line down at P = N",
         {[] {
             script::drag(viewerControlRef(scrollBarId), thumbCentreFor(screenH, 100, 12),
                          POINT{9, barHeight + 20});
         }},
         lineDown,
         -1,
         100},
        // Holding the button repeats the request inside one dispatch; the
        // viewer moves one line per press.
        {"holding the down arrow moves one line",
         {},
         [] { script::hold(viewerControlRef(scrollBarId), 1500, downArrow(screenH)); },
         13,
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome o = runStep(hundredLines, c.setup, c.action);
        if (c.first < 0) {
            expectNothingHappened(o);
            EXPECT_EQ(o.posAfter, c.scrollBox);
        } else {
            expectScrollPage(o, hundredLines, c.first, c.scrollBox);
        }
    }
}

// Dragging the thumb sends SB_THUMBTRACK inside the press's own dispatch, and
// no mouse action on a scroll bar control sends SB_TOP or SB_BOTTOM; these
// requests are posted as the bar would send them.
TEST(ScrollSteps, ThumbTrackTopBottomAndEndScrollDoNothing) {
    struct Case {
        const char* label;
        void (*action)();
    } cases[] = {
        {"SB_THUMBTRACK", [] { postScroll(SB_THUMBTRACK, 60); }},
        {"SB_TOP", [] { postScroll(SB_TOP); }},
        {"SB_BOTTOM", [] { postScroll(SB_BOTTOM); }},
        {"SB_ENDSCROLL", [] { postScroll(SB_ENDSCROLL); }},
        {"horizontal line right", [] { PostMessage(viewerWindow(), WM_HSCROLL, SB_LINEDOWN, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Posted from a step: the next wait of the viewer takes it.
        void (*post)() = c.action;
        ViewerRun run;
        run.write("TEST.LST", listingOf(hundredLines));
        run.start();
        searchFor("ABC");
        clickViewButton();
        Outcome seen;
        script::check([&] {
            SendMessage(viewerControl(textBoxId), EM_SETSEL, 0, MAKELPARAM(1, 4));
            SendMessage(viewerControl(textBoxId), EM_SETREADONLY, FALSE, 0);
            seen.pageBefore = pageText();
            seen.posBefore = scrollPos();
            post();
        });
        script::check([&] {
            seen.pageAfter = pageText();
            seen.selAfter = selection();
            seen.posAfter = scrollPos();
            seen.readOnlyAfter =
                (GetWindowLong(viewerControl(textBoxId), GWL_STYLE) & ES_READONLY) != 0;
        });
        // The view position did not move either: line down goes on from 12.
        lineDown();
        Page afterLineDown;
        script::check([&] { afterLineDown = page(); });
        clickViewer(closeId);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);
        expectNothingHappened(seen);
        EXPECT_EQ(seen.posAfter, 12);
        EXPECT_EQ(afterLineDown.lines, slice(hundredLines, 13, 13 + rows - 1));
    }
}

// The viewer has no keys of its own: keys move the caret and the selection
// within the shown page, never the view position.
TEST(ScrollSteps, KeysMoveOnlyTheCaretWithinThePage) {
    ViewerRun run;
    run.write("TEST.LST", listingOf(hundredLines));
    run.start();
    searchFor("ABC");
    clickViewButton();
    std::string before, after;
    int posAfter{};
    std::pair<int, int> selAfter;
    script::check([&] { before = pageText(); });
    for (WORD k : {WORD(VK_DOWN), WORD(VK_NEXT), WORD(VK_NEXT), WORD(VK_UP)})
        script::key(k);
    script::key(VK_END, script::Ctrl);
    script::key(VK_HOME, script::Shift);
    script::check([&] {
        after = pageText();
        posAfter = scrollPos();
        selAfter = selection();
    });
    lineDown(); // from the view position the find left: 12
    Page next;
    script::check([&] { next = page(); });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(posAfter, 12);
    EXPECT_NE(selAfter, std::make_pair(0, 0)) << "Shift+Home selected within the page";
    EXPECT_EQ(next.lines, slice(hundredLines, 13, 13 + rows - 1));
}

} // namespace
