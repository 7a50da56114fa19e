// The page size follows the screen height: R = (H - 94) / h with halves to the
// even neighbour, S = R - 1, the half page S x 0.5 likewise; h is the height
// of "B[\xDCWQ" in the text box's font, the system font (16 pixels).
#include "viewer/viewer_run.h"

namespace {

using namespace viewertest;

struct Seen {
    int lineHeight = 0;
    Page findPage, scrollPage;
    std::string findText;
    std::pair<int, int> sel{-1, -1};
    int scrollBox = -1;
};

Seen viewAt(int screenHeight, const std::vector<std::string>& lines) {
    ViewerRun run("640x" + std::to_string(screenHeight));
    run.write("TEST.LST", listingOf(lines));
    run.start();
    searchFor("ABC");
    clickViewButton();
    Seen s;
    script::check([&] {
        const HWND box = viewerControl(textBoxId);
        const HDC dc = GetDC(box);
        s.lineHeight = HIWORD(GetTextExtent(dc, "B[\xDCWQ", 5));
        ReleaseDC(box, dc);
        s.findText = pageText();
        s.findPage = page();
        s.sel = selection();
        s.scrollBox = scrollPos();
    });
    script::click(viewerControlRef(scrollBarId), downArrow(screenHeight));
    script::check([&] { s.scrollPage = page(); });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    return s;
}

TEST(PageHeight, RowsAndHalfPageFollowTheScreenHeight) {
    struct Case {
        int h;
        int rows;     // R
        int halfPage; // of S = R - 1
    } cases[] = {
        {480, 24, 12}, // 386 / 16 = 24.125; S = 23
        {486, 24, 12}, // 24.5 -> 24
        {502, 26, 12}, // 25.5 -> 26; S = 25: 12.5 -> 12
        {518, 26, 12}, // 26.5 -> 26
        {510, 26, 12}, // S = 25
        {446, 22, 10}, // S = 21: 10.5 -> 10
        {542, 28, 14}, // S = 27: 13.5 -> 14
        {606, 32, 16}, // S = 31: 15.5 -> 16
        {100, 1, 0},   // room for less than a line: a page of one line
    };
    const std::vector<std::string> lines = numberedLines(300, {{150, "PRINT ABC"}});
    for (const Case& c : cases) {
        SCOPED_TRACE("H " + std::to_string(c.h));
        const Seen s = viewAt(c.h, lines);
        EXPECT_EQ(s.lineHeight, 16);
        // The find page: the hit line in the middle of 2 x half page + 1 lines.
        EXPECT_EQ(s.findPage.lines, slice(lines, 150 - c.halfPage, 150 + c.halfPage));
        EXPECT_EQ(
            s.findText.substr(std::size_t(s.sel.first), std::size_t(s.sel.second - s.sel.first)),
            "PRINT ABC");
        EXPECT_EQ(s.scrollBox, 150);
        // A scroll page: R lines from the new view position.
        EXPECT_EQ(s.scrollPage.lines, slice(lines, 151, 151 + c.rows - 1));
        EXPECT_TRUE(s.scrollPage.complete);
    }
}

// A very tall screen with long lines would make a page longer than a text may
// be; the page then holds the whole lines that fit.
TEST(PageHeight, AVeryTallPageIsCutToWholeLinesThatFit) {
    constexpr int width = 260; // with CR LF 262 bytes a line on the page
    std::vector<std::string> lines;
    for (int i = 0; i < 400; ++i) {
        std::string l = (i == 200 ? "ABC" : std::to_string(i));
        l.resize(width, 'x');
        lines.push_back(l);
    }
    // H = 2400: R = 144, S = 143, half page 72; 145 lines of 262 bytes exceed 32760.
    const Seen s = viewAt(2400, lines);
    const int fit = 32760 / (width + 2);
    EXPECT_LE(s.findText.size(), 32760u);
    EXPECT_TRUE(s.findPage.complete);
    ASSERT_EQ(int(s.findPage.lines.size()), fit);
    EXPECT_TRUE(s.findPage.lines.front() == lines[200 - 72]) << "from M - half page";
    EXPECT_TRUE(s.findPage.lines.back() == lines[200 - 72 + fit - 1]);
    EXPECT_EQ(s.sel, std::make_pair(72 * (width + 2), 72 * (width + 2) + width));
    EXPECT_EQ(s.scrollBox, 200);
    ASSERT_EQ(int(s.scrollPage.lines.size()), fit);
    EXPECT_TRUE(s.scrollPage.lines.front() == lines[201]);
    EXPECT_TRUE(s.scrollPage.complete);
}

} // namespace
