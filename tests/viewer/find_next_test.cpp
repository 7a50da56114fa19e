// Finding the next hit on a 640 x 480 screen (S = 23, half page 12): the find
// page around the hit, the selection of the hit line, the scroll box, and the
// message box when nothing is left.
#include "viewer/viewer_run.h"

#include <fstream>

namespace {

using namespace viewertest;

// What one find left behind.
struct Found {
    std::vector<std::string> lines;
    bool complete = false;
    std::string text;
    std::pair<int, int> sel{-1, -1};
    int scrollBox = -1;
    bool focusOnTextBox = false;
    bool readOnly = false;
    bool box = false;
    int hScroll = -1; // the text box's horizontal scroll position
    std::string textWhileBox;
};

// Records the viewer's state after a find, then clears the text box's
// read-only bit so that the next find must set it again.
void recordFind(Found* f) {
    script::check([f] {
        const Page p = page();
        f->lines = p.lines;
        f->complete = p.complete;
        f->text = pageText();
        f->sel = selection();
        f->scrollBox = scrollPos();
        f->focusOnTextBox = GetFocus() == viewerControl(textBoxId);
        const HWND box = viewerControl(textBoxId);
        f->readOnly = (GetWindowLong(box, GWL_STYLE) & ES_READONLY) != 0;
        f->hScroll = GetScrollPos(box, SB_HORZ);
        SendMessage(box, EM_SETREADONLY, FALSE, 0);
    });
}

// The offsets of line `index` of `lines` in a page text made of them.
std::pair<int, int> offsetsOf(const std::vector<std::string>& lines, int index) {
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += int(lines[std::size_t(i)].size()) + 2;
    return {start, start + int(lines[std::size_t(index)].size())};
}

// The worked example: 100 lines with the string in lines 3, 40, 45 and 99.
TEST(FindNext, TheHundredLineListing) {
    const std::vector<std::string> listing = numberedLines(
        100, {{3, "PRINT ABC drei"}, {40, "ABC vierzig"}, {45, "x ABC"}, {99, "ende ABC"}});
    struct Row {
        const char* label;
        int first, last; // the page; first > last: `emptyLines` empty lines
        int emptyLines;
        int hit; // -1: nothing selected
        int scrollBox;
        bool box;
    } rows[] = {
        {"opening: M = 12, lines 0 to 24", 0, 24, 0, 3, 12, false},
        {"from 24: hit 40, lines 28 to 52", 28, 52, 0, 40, 40, false},
        {"from 52, past 45: hit 99, lines 87 to 99", 87, 99, 0, 99, 99, false},
        {"from 111: nothing, line 99 alone", 99, 99, 0, -1, 100, true},
        {"from 123: 25 empty lines", 1, 0, 25, -1, 100, true},
    };
    constexpr int count = int(sizeof rows / sizeof rows[0]);
    Found found[count];
    for (Found& f : found)
        f = Found{};

    ViewerRun run;
    run.write("TEST.LST", listingOf(listing));
    run.start();
    searchFor("ABC");
    clickViewButton();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // The button, its mnemonic and a click, in turn.
            if (i % 2 == 0)
                script::key('W', script::Alt);
            else
                clickViewer(findNextId);
        }
        if (rows[i].box) {
            script::check(
                [&, i] {
                    found[i].box = messageBoxShown().found;
                    found[i].textWhileBox = pageText();
                },
                "box shown");
            script::key(VK_RETURN);
        }
        recordFind(&found[i]);
    }
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);

    for (int i = 0; i < count; ++i) {
        const Row& r = rows[i];
        const Found& f = found[i];
        SCOPED_TRACE(r.label);
        const std::vector<std::string> expected =
            r.first <= r.last ? slice(listing, r.first, r.last)
                              : std::vector<std::string>(std::size_t(r.emptyLines));
        EXPECT_EQ(f.lines, expected);
        EXPECT_TRUE(f.complete) << "the last line of the page ends in CR LF too";
        if (r.hit >= 0)
            EXPECT_EQ(f.sel, offsetsOf(expected, r.hit - r.first)) << "the hit line, no CR LF";
        else
            EXPECT_EQ(f.sel, std::make_pair(0, 0));
        EXPECT_EQ(f.scrollBox, r.scrollBox);
        EXPECT_EQ(f.box, r.box);
        // While the box is open the text box still shows the previous page.
        if (r.box) {
            EXPECT_EQ(f.textWhileBox, found[i - 1].text);
        }
        EXPECT_TRUE(f.focusOnTextBox);
        EXPECT_TRUE(f.readOnly) << "EM_SETREADONLY after the find page";
    }
}

TEST(FindNext, HitInTheFirstHalfPageAndTheSelectedBytes) {
    struct Case {
        const char* label;
        std::vector<std::string> listing;
        std::string typed;
        int lines, hit, scrollBox;
        bool scrolledSideways;
    } cases[] = {
        // M = 12 lies above the range 0 to 5: the scroll box stands at its maximum.
        {"line 0 of 5 lines", numberedLines(5, {{0, "ABC vorn"}}), "ABC", 5, 0, 5, false},
        {"two leading blanks", numberedLines(8, {{6, "  PRINT a"}}), "PRINT a", 8, 6, 8, false},
        // The caret at the end of the selection is scrolled into view.
        {"a long hit line", numberedLines(20, {{7, std::string(200, '-') + "ABC"}}), "ABC", 20, 7,
         12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run;
        run.write("TEST.LST", listingOf(c.listing));
        run.start();
        searchFor(c.typed);
        clickViewButton();
        Found f;
        bool box{};
        box = true;
        recordFind(&f);
        script::check([&] { box = messageBoxShown().found; });
        clickViewer(closeId);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(f.lines, c.listing);
        const auto [start, end] = f.sel;
        EXPECT_EQ(f.sel, offsetsOf(c.listing, c.hit));
        EXPECT_EQ(f.text.substr(std::size_t(start), std::size_t(end - start)),
                  c.listing[std::size_t(c.hit)]);
        EXPECT_EQ(f.scrollBox, c.scrollBox);
        EXPECT_EQ(f.hScroll > 0, c.scrolledSideways) << f.hScroll;
        EXPECT_FALSE(box);
    }
}

TEST(FindNext, NothingToFindShowsTheStopSignBox) {
    // The listing was found by the search and changed before it was viewed.
    struct Case {
        const char* label;
        std::string bytes;
        int lines;                     // the page after the opening
        std::vector<std::string> tail; // its lines when the listing has any
        int rangeMax;
    } cases[] = {
        {"an empty listing", "", 25, {}, 0},
        {"only the end mark", "\x1A", 25, {}, 0},
        {"the string gone: the last 12 lines", listingOf(numberedLines(30)), 12,
         slice(numberedLines(30), 18, 29), 30},
        {"the string gone, 5 lines: all of them", listingOf(numberedLines(5)), 5, numberedLines(5),
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run;
        run.write("TEST.LST", listingOf(numberedLines(3, {{1, "ABC"}})));
        run.start();
        searchFor("ABC");
        std::string bytes, path;
        bytes = c.bytes;
        path = run.hostPath("TEST.LST");
        script::step([&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; },
                     "change the listing");
        clickViewButton();
        Box first, second;
        Found f;
        std::pair<int, int> range;
        first = second = Box{};
        script::check([&] { first = messageBoxShown(); }, "box at the opening");
        script::key(VK_RETURN);
        recordFind(&f);
        script::check([&] { range = scrollRange(); });
        clickViewer(findNextId);
        script::check([&] { second = messageBoxShown(); }, "box after find next");
        script::key(VK_RETURN);
        clickViewer(closeId);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);

        EXPECT_TRUE(first.found);
        EXPECT_EQ(first.text, notFound);
        EXPECT_EQ(first.buttons, 1) << "OK only";
        EXPECT_TRUE(first.stopSign);
        EXPECT_TRUE(second.found);
        EXPECT_EQ(second.text, notFound);
        ASSERT_EQ(int(f.lines.size()), c.lines);
        if (!c.tail.empty()) {
            EXPECT_EQ(f.lines, c.tail);
        } else {
            EXPECT_EQ(f.lines, std::vector<std::string>(25)) << "2 x half page + 1 empty lines";
        }
        EXPECT_EQ(f.sel, std::make_pair(0, 0)) << "nothing selected";
        EXPECT_EQ(range, std::make_pair(0, c.rangeMax));
    }
}

// The case mode is read anew from the main window's match-case box by every
// find. A search that ignored case stored the string folded ("PRINT").
TEST(FindNext, TheMatchCaseBoxIsReadByEveryFind) {
    const std::vector<std::string> listing =
        numberedLines(60, {{2, "print eins"}, {30, "Print zwei"}, {45, "PRINT drei"}});
    struct Case {
        const char* label;
        bool toggle;
        int secondHit;
    } cases[] = {
        {"box left clear: case ignored", false, 30},
        {"box set while the viewer is open: capitals only", true, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run;
        run.write("TEST.LST", listingOf(listing));
        run.start();
        script::click(script::control(mainRef(), matchCaseId)); // clear it
        script::click(script::control(mainRef(), 104));
        searchFor("print");
        clickViewButton();
        int firstSel{}, checkState{};
        std::string title;
        script::check([&] {
            firstSel = selection().first;
            title = script::textOf(viewerWindow());
        });
        if (c.toggle) script::click(script::control(mainRef(), matchCaseId));
        script::check([&] { checkState = getCheck(1, matchCaseId); });
        clickViewer(findNextId);
        Found f;
        recordFind(&f);
        clickViewer(closeId);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);
        EXPECT_EQ(title, "Suche von PRINT in der Datei test.lst");
        EXPECT_EQ(firstSel, offsetsOf(slice(listing, 0, 24), 2).first) << "lines 0 to 24, hit 2";
        EXPECT_EQ(checkState, c.toggle ? 1 : 0) << "the check box reacted to the click";
        const std::vector<std::string> expected =
            slice(listing, c.secondHit - 12, std::min(c.secondHit + 12, 59));
        EXPECT_EQ(f.lines, expected);
        EXPECT_EQ(f.sel, offsetsOf(expected, 12));
        EXPECT_EQ(f.scrollBox, c.secondHit);
    }
}

// While the box of a find is open the program's windows still take input, but
// what reaches the viewer meanwhile is lost: a scroll request made then does
// not move the page once the box is closed.
TEST(FindNext, ScrollingWhileTheBoxIsOpenIsLost) {
    const std::vector<std::string> listing = numberedLines(40, {{3, "ABC"}});
    ViewerRun run;
    run.write("TEST.LST", listingOf(listing));
    run.start();
    searchFor("ABC");
    clickViewButton();
    clickViewer(findNextId); // from 24: nothing; M = 40, page line 28 to 39
    std::string boxText;
    script::check([&] { boxText = messageBoxShown().text; });
    // The thumb stands at the bottom (40 of 40): the area above it is page up.
    script::click(viewerControlRef(scrollBarId), POINT{9, 30});
    // The click made the viewer the active window: OK is clicked, not keyed.
    script::click(script::control([] { return messageBoxShown().hwnd; }, IDOK));
    Found f;
    recordFind(&f);
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(boxText, notFound);
    EXPECT_EQ(f.lines, slice(listing, 28, 39));
    EXPECT_EQ(f.scrollBox, 40);
}

} // namespace
