// The result list sink owns what a search leaves: its count and widest entry,
// the list font selected for measuring while it lives, the end of the list.
#include "shell/result_list_sink.h"
#include "shell/search_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace searchtest;

// Runs the sink by hand inside a script step, since the result list exists only while the program
// runs. The steps are queued first and carried out by run, so the step only copies what it sees
// into a local struct and the expectations follow after run returns. Text width is taken before
// and after finish to tell which font is selected.
TEST(ResultListSink, OwnsTheCountsTheMeasuringFontAndTheListsEnd) {
    resetShellState();
    testrun::ProgramRun run{false};
    run.reset();
    const std::vector<std::string> hits = {"WWWWWWWW.LST", "I.LST"};
    struct Seen {
        int found = -1;
        int widest = -1;
        // Starts different from widest, so a step that never ran fails the comparison instead of
        // matching by default.
        int expectedWidest = -2;
        int widthWhileAlive = -1;
        int widthAfterFinish = -1;
        int extent = -1;
        int selection = -1;
    } seen;
    script::check(
        [&] {
            const HWND results = mainControl(mainWindow::resultList);
            SendMessage(results, LB_RESETCONTENT, 0, 0);
            // Built after the list is emptied, so the extent and selection seen later come from
            // the two hits alone.
            ResultListSink sink(results, shellState().listFont, SearchScope::Flat, false);
            for (const std::string& h : hits)
                sink.listingFound(h);
            seen.widthWhileAlive = textWidth(hits[0]);
            sink.finish();
            seen.widthAfterFinish = textWidth(hits[0]);
            seen.found = sink.foundCount();
            seen.widest = sink.widestEntry();
            seen.extent = extentOf(mainWindow::resultList);
            seen.selection = selectionOf(mainWindow::resultList);
            seen.expectedWidest = widestInListFont(hits);
        },
        "a sink on the result list");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);

    EXPECT_EQ(seen.found, 2);
    EXPECT_EQ(shellState().foundCount, 0) << "the shell's count is set by runSearch alone";
    EXPECT_EQ(seen.widest, seen.expectedWidest);
    EXPECT_EQ(seen.widthWhileAlive, seen.widest) << "measured in the list font";
    EXPECT_NE(seen.widthAfterFinish, seen.widest) << "the system font back";
    EXPECT_EQ(seen.extent, seen.widest + extentMargin);
    EXPECT_EQ(seen.selection, 0);
}

} // namespace
