// Esc and the close box during a tree search: the walk ends where it is, the
// results found so far are listed, sorted, with their count, and the controls
// come back; the close box then ends the program as a close request does.
// Everything else that arrives during the walk stays lost, and an Esc pressed
// before the search does not end it.
#include "platform/dos/testing.h"
#include "platform/text/collation.h"
#include "search/block_scan.h"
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

// Esc in the parts of a walk that hold no listing to poll before: a tree of
// empty directories, and a long listing being read. The Esc comes at a poll
// during the walk (the main window is disabled only then); the walk ends
// there, the status shows the count, and the program goes on: the main window
// never takes that Esc as its cancel key.
class EscapeInAnyStep : public ::testing::Test {
  protected:
    void SetUp() override { resetShellState(); }

    void start() {
        run.reset();
        setBox(mainWindow::subdirectoriesBox, true);
        retype("PRINT");
        script::key(VK_RETURN);
    }

    // Steps at the polls of the walk: the first at which `ready` holds
    // presses Esc, once.
    void escapeWhen(std::function<bool()> ready) {
        for (int i = 0; i < 200; ++i)
            script::step(
                [this, ready] {
                    if (escaped || IsWindowEnabled(windowHandle(mainWindow::number)) || !ready())
                        return;
                    escaped = true;
                    script::injectKey(VK_ESCAPE);
                },
                "at a poll of the walk", true);
    }

    // After the search: what it showed, and that the program still runs.
    std::string statusAfterwards() {
        std::string status;
        script::check([&] { status = statusText(); }, "after the search");
        script::key(VK_ESCAPE); // now the main window's own: the program ends
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(run.result.failure, "") << "the program ended before it was asked to";
        return status;
    }

    testrun::ProgramRun run{false};
    bool escaped = false;
};

TEST_F(EscapeInAnyStep, AWalkOfEmptyDirectoriesEndsAtTheNextDirectory) {
    constexpr int directories = 400;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < directories / 20; ++b)
            run.tree.makeDir("drive_C/A" + std::to_string(a) + "/B" + std::to_string(b));
    start();
    std::uint64_t readsAtEscape = 0;
    escapeWhen([&] {
        readsAtEscape = dos::directoryReadCount();
        return true;
    });
    std::uint64_t readsAtEnd = 0;
    script::check([&] { readsAtEnd = dos::directoryReadCount(); }, "after the search");
    const std::string status = statusAfterwards();
    EXPECT_TRUE(escaped) << "no poll during the walk";
    EXPECT_EQ(status, "Gefunden: 0");
    EXPECT_LE(readsAtEnd - readsAtEscape, 2u) << "the walk went on after Esc";
    EXPECT_LT(readsAtEnd, std::uint64_t(directories / 2)) << "the walk was not stopped";
}

// On one thread the listing being read is left after a few blocks; the
// bytes read tell where the Esc came. (Workers give a listing up at their
// own next block once the walk has heard the stop: threads_test.)
TEST_F(EscapeInAnyStep, ALongLastListingEndsWithinAFewBlocks) {
    const fixture::ScopedEnv oneThread("QOR_THREADS", "1");
    run.tree.writeFile("drive_C/A.LST", "10 PRINT\r\n");
    std::string filler;
    while (filler.size() < std::size_t(4) << 20)
        filler += "10 REM fuellzeile ohne Treffer\r\n";
    run.tree.writeFile("drive_C/Z.LST", filler + "20 PRINT\r\n");
    start();
    std::uint64_t bytesAtEscape = 0;
    escapeWhen([&] {
        bytesAtEscape = dos::bytesReadCount();
        return bytesAtEscape > (std::uint64_t(1) << 20); // well into Z.LST
    });
    std::uint64_t bytesAtEnd = 0;
    script::check([&] { bytesAtEnd = dos::bytesReadCount(); }, "after the search");
    const std::string status = statusAfterwards();
    EXPECT_TRUE(escaped) << "no poll while the long listing was read";
    EXPECT_EQ(status, "Gefunden: 1") << "A.LST comes before Z.LST";
    EXPECT_LE(bytesAtEnd - bytesAtEscape, std::uint64_t(3 * blocksBetweenSteps * listingBlockSize))
        << "the listing was read on after Esc";
}

TEST_F(EscapeInAnyStep, WhatComesAfterTheLastPollOfTheWalkIsLostToo) {
    // Typing and then Esc at the walk's first poll: each poll takes one event,
    // so the walk ends before it sees the Esc. What is left of it all is lost
    // as during the walk: the search field keeps its text and the Esc does not
    // end the program.
    run.tree.writeFile("drive_C/SUB/A.LST", "10 PRINT\r\n");
    start();
    escapeWhen([&] {
        for (int i = 0; i < 400; ++i) {
            display::Event e;
            e.type = display::EventType::Text;
            e.text = "X";
            script::backend().inject(e);
        }
        return true;
    });
    std::string searchField;
    script::check([&] { searchField = script::textOf(mainControl(mainWindow::searchField)); },
                  "the search field");
    EXPECT_EQ(statusAfterwards(), "Gefunden: 1");
    EXPECT_TRUE(escaped);
    EXPECT_EQ(searchField, "PRINT");
}

} // namespace
