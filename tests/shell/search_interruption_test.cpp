// Esc and the close box during a tree search: the walk ends where it is, the
// results found so far are listed, sorted, with their count, and the controls
// come back; the close box then ends the program as a close request does.
// Everything else that arrives during the walk stays lost, and an Esc pressed
// before the search does not end it.
#include "platform/text/collation.h"
#include "search_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using namespace searchtest;

constexpr int directories = 10;
constexpr int perDirectory = 30;
constexpr int allListings = directories * perDirectory;
constexpr int stopAfter = 40; // hits found when the interruption comes

// Hits in the result list so far; the found count is the search's only at
// its end.
int resultCount() {
    return int(SendMessage(mainControl(mainWindow::resultList), LB_GETCOUNT, 0, 0));
}

class SearchInterruption : public ::testing::Test {
  protected:
    void SetUp() override {
        resetShellState();
        for (int d = 0; d < directories; ++d)
            for (int i = 0; i < perDirectory; ++i)
                run.tree.writeFile("drive_C/D" + std::to_string(d) + "/L" + std::to_string(i) +
                                       ".LST",
                                   "10 PRINT\r\n");
        run.reset();
        setBox(mainWindow::subdirectoriesBox, true);
        retype("PRINT");
    }

    // Steps at the polls of the walk: once `stopAfter` hits are in, `act`
    // runs, once. Enough of them for every poll of the walk: with worker
    // threads the hits reach the list some listings after the walk passed
    // them.
    static void onceFound(std::function<void()> act) {
        auto done = std::make_shared<bool>(false);
        for (int i = 0; i < 3 * allListings + 40; ++i)
            script::step(
                [act, done] {
                    if (*done || resultCount() < stopAfter) return;
                    *done = true;
                    act();
                },
                "at a poll of the walk", true);
    }

    testrun::ProgramRun run{false};
};

struct AfterStop {
    std::vector<std::string> results;
    std::string status;
    std::string searchField;
    bool controlsBack = false;
    bool focusOnResults = false;
};

TEST_F(SearchInterruption, EscEndsTheWalkWithTheResultsFoundSoFar) {
    script::key(VK_RETURN);
    onceFound([] {
        script::backend().inject([] {
            display::Event e;
            e.type = display::EventType::Text;
            e.text = "X"; // typed during the walk: lost
            return e;
        }());
        script::injectKey(VK_ESCAPE);
    });
    AfterStop seen;
    script::check(
        [&] {
            seen.results = listItems(mainControl(mainWindow::resultList));
            seen.status = statusText();
            seen.searchField = script::textOf(mainControl(mainWindow::searchField));
            seen.controlsBack =
                lockedControlsEnabled(true) && IsWindowEnabled(windowHandle(mainWindow::number));
            seen.focusOnResults = GetFocus() == mainControl(mainWindow::resultList);
        },
        "after Esc");
    // The program goes on: the same search again runs to its end.
    script::click(controlRef(mainWindow::searchButton));
    std::string again;
    script::check([&] { again = statusText(); }, "searched again");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);

    const int found = int(seen.results.size());
    EXPECT_GE(found, stopAfter);
    EXPECT_LT(found, allListings) << "the walk ended early";
    EXPECT_EQ(seen.status, "Gefunden: " + std::to_string(found));
    EXPECT_TRUE(std::is_sorted(
        seen.results.begin(), seen.results.end(),
        [](const std::string& a, const std::string& b) { return text::ansiCollate(a, b) < 0; }));
    EXPECT_EQ(std::set<std::string>(seen.results.begin(), seen.results.end()).size(),
              seen.results.size());
    EXPECT_EQ(seen.searchField, "PRINT") << "what was typed during the walk is lost";
    EXPECT_TRUE(seen.controlsBack);
    EXPECT_TRUE(seen.focusOnResults);
    EXPECT_EQ(again, "Gefunden: " + std::to_string(allListings));
}

TEST_F(SearchInterruption, TheCloseBoxEndsTheWalkAndThenTheProgram) {
    script::key(VK_RETURN);
    onceFound([] { script::injectCloseBox(windowHandle(mainWindow::number)); });
    const int code = run.run(shellMain, true);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(shellState().quitFlag);
    EXPECT_GE(shellState().foundCount, stopAfter);
    EXPECT_LT(shellState().foundCount, allListings) << "the walk ended early";
    EXPECT_EQ(run.result.failure, "") << "the program did not wait for input again";
}

TEST_F(SearchInterruption, AnEscBeforeTheSearchDoesNotEndIt) {
    // Esc in the viewer goes to no command of the viewer's; the search after
    // the viewer is closed walks the whole tree.
    script::key(VK_RETURN);
    script::click(controlRef(mainWindow::viewButton));
    script::key(VK_ESCAPE);
    script::key('B', script::Alt);
    script::click(controlRef(mainWindow::searchButton));
    std::string status;
    script::check([&] { status = statusText(); }, "after the second search");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_EQ(status, "Gefunden: " + std::to_string(allListings));
}

} // namespace
