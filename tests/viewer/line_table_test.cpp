// Loading the listing into the line table: at most 5001 lines, by the line
// format of the search, and what the text box then shows of them.
#include "viewer/viewer_run.h"

namespace {

using namespace viewertest;

struct Loaded {
    Page page;
    std::string text;
    std::pair<int, int> sel{-1, -1};
    std::pair<int, int> range{-1, -1};
    int scrollBox = -1;
    bool box = false;
    DWORD textBoxStyle = 0;
};

Loaded view(const std::string& bytes, const std::string& searched) {
    ViewerRun run;
    run.write("TEST.LST", bytes);
    run.start();
    searchFor(searched);
    clickViewButton();
    Loaded l;
    script::check([&] { l.box = messageBoxShown().found; });
    script::check([&] {
        if (l.box) PostMessage(messageBoxShown().hwnd, WM_CLOSE, 0, 0);
    });
    script::check([&] {
        l.text = pageText();
        l.page = page();
        l.sel = selection();
        l.range = scrollRange();
        l.scrollBox = scrollPos();
        l.textBoxStyle = DWORD(GetWindowLong(viewerControl(textBoxId), GWL_STYLE));
    });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    return l;
}

TEST(LineTable, AtMost5001LinesAreLoaded) {
    struct Case {
        const char* label;
        int lines, hit; // the string stands only in line `hit`
        int first, last, selected, scrollBox;
        bool box;
    } cases[] = {
        {"exactly 5001 lines: the last one is found", 5001, 5000, 4988, 5000, 5000, 5000, false},
        // The 5002nd line holds the string: the search finds it, the viewer never
        // loads it and shows the last 12 of its 5001 lines.
        {"5002 lines: the 5002nd is never shown", 5002, 5001, 4989, 5000, -1, 5001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> lines = numberedLines(c.lines, {{c.hit, "PRINT ABC"}});
        const Loaded l = view(listingOf(lines), "ABC");
        EXPECT_EQ(l.box, c.box);
        EXPECT_EQ(l.range, std::make_pair(0, 5001)) << "the range ends at N";
        EXPECT_EQ(l.page.lines, slice(lines, c.first, c.last));
        EXPECT_EQ(l.scrollBox, c.scrollBox);
        if (c.selected >= 0) {
            EXPECT_EQ(
                l.text.substr(std::size_t(l.sel.first), std::size_t(l.sel.second - l.sel.first)),
                "PRINT ABC");
        } else {
            EXPECT_EQ(l.sel, std::make_pair(0, 0));
        }
    }
}

TEST(LineTable, TheThumbAtTheBottomOfALongListingShowsOnlyEmptyLines) {
    const std::vector<std::string> lines = numberedLines(5002, {{10, "PRINT ABC"}});
    ViewerRun run;
    run.write("TEST.LST", listingOf(lines));
    run.start();
    searchFor("ABC");
    clickViewButton();
    script::drag(viewerControlRef(scrollBarId), thumbCentreFor(480, 5001, 12), POINT{9, 480});
    Page bottom;
    int position{};
    script::check([&] {
        bottom = page();
        position = scrollPos();
    });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(position, 5001);
    EXPECT_EQ(bottom.lines, std::vector<std::string>(24)) << "R empty lines past the end";
}

TEST(LineTable, LinesFollowTheLineFormat) {
    const std::string x300(300, 'x');
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> shown; // the page's lines
        int selectedLine;
        std::string selected;
    } cases[] = {
        {"a last line without a line feed",
         "eins\r\nABC zwei",
         {"eins", "ABC zwei"},
         1,
         "ABC zwei"},
        {"LF alone and a trailing end mark", "ABC\neins\n\x1A", {"ABC", "eins"}, 0, "ABC"},
        {"a line of 300 bytes comes as 261 and 39",
         "ABC\r\n" + x300 + "\r\nende\r\n",
         {"ABC", std::string(261, 'x'), std::string(39, 'x'), "ende"},
         0,
         "ABC"},
        // The page text goes to the text box as a NUL-terminated string: a
        // NUL shows as a blank, and the lines after it stay on the page.
        {"a NUL byte shows as a blank",
         std::string("PRINT ABC\r\nvor\0nach\r\nZeile 2\r\n", 30),
         {"PRINT ABC", "vor nach", "Zeile 2"},
         0,
         "PRINT ABC"},
        // The line keeps its NUL: the string after it is found, and the
        // selection of a hit below NUL lines stands where that line is.
        {"a hit after a NUL in its line and below one",
         std::string("\0\0\r\nX\0ABC\0\r\nende\r\n", 18),
         {"  ", "X ABC ", "ende"},
         1,
         "X ABC "},
        {"an empty line and blanks stay", "\r\n  \r\nABC\r\n", {"", "  ", "ABC"}, 2, "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Loaded l = view(c.bytes, "ABC");
        EXPECT_FALSE(l.box);
        EXPECT_EQ(l.page.lines, c.shown);
        EXPECT_EQ(l.text.substr(std::size_t(l.sel.first), std::size_t(l.sel.second - l.sel.first)),
                  c.selected);
        int start = 0;
        for (int i = 0; i < c.selectedLine; ++i)
            start += int(c.shown[std::size_t(i)].size()) + 2;
        EXPECT_EQ(l.sel.first, start);
    }
}

TEST(LineTable, LongLinesAreNotWrappedButScrolledSideways) {
    const std::string wide = "ABC " + std::string(250, 'w');
    const Loaded l = view(listingOf({"kurz", wide, "kurz"}), "ABC");
    EXPECT_EQ(l.page.lines, (std::vector<std::string>{"kurz", wide, "kurz"}));
    EXPECT_TRUE(l.textBoxStyle & WS_HSCROLL) << "the horizontal bar reaches the line's end";
    EXPECT_TRUE(l.textBoxStyle & ES_MULTILINE);
    EXPECT_TRUE(l.textBoxStyle & ES_READONLY);
}

} // namespace
