// The search driver in scripted runs of the real program: refusal of an empty
// string, the waiting text and the locked controls, the result list, its
// extent, the count and the focus.
#include "platform/dos/testing.h"
#include "shell/search_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

using namespace searchtest;

// Runs searches in the real program against listings written for the test. A test writes its
// files, calls reset, queues typing, clicks and checks, and then calls run, which carries out the
// queue in order; the last queued key is Escape, and run is expected to return 0. The checks read
// the controls and the shared shell state while the windows exist. That state outlives a single
// run, so it is reset before each test.
class SearchDriver : public ::testing::Test {
  protected:
    void SetUp() override { resetShellState(); }
    // Paths are relative to the root of drive C, and the bytes are written as given, so umlauts
    // have to be passed in code page 1252.
    void write(const std::string& relative, const std::string& bytes) {
        run.tree.writeFile("drive_C/" + relative, bytes);
    }
    testrun::ProgramRun run{false};
};

TEST_F(SearchDriver, FlatSearchFillsTheSortedResultList) {
    write("BETA.LST", "10 PRINT \"Hallo\"\r\n");
    write("alpha.lst", "10 REM\r\n20 PRINT\r\n");
    write("GAMMA.LST", "10 print klein\r\n");
    write("DELTA.LST", "10 REM nichts\r\n");
    write("SUB/INNER.LST", "10 PRINT\r\n");
    run.reset();
    script::type("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            const std::vector<std::string> results = {"ALPHA.LST", "BETA.LST"};
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)), results);
            EXPECT_EQ(selectionOf(mainWindow::resultList), 0);
            EXPECT_EQ(statusText(), "Gefunden: 2");
            // The extent is the widest entry plus a margin of 10, so an empty list still has an
            // extent of 10.
            EXPECT_EQ(extentOf(mainWindow::resultList), widestInListFont(results) + 10);
            EXPECT_EQ(GetFocus(), mainControl(mainWindow::resultList));
            EXPECT_TRUE(lockedControlsEnabled(true));
            EXPECT_TRUE(IsWindowEnabled(windowHandle(mainWindow::number)));
            EXPECT_EQ(shellState().searchString, "PRINT");
        },
        "after the search");
    // Case ignored: the folded string is searched and kept.
    script::click(controlRef(mainWindow::matchCaseBox));
    // Typed in lower case on purpose: the state is expected to hold "PRINT" afterwards, which
    // shows that the folded form replaced the typed one.
    retype("print");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      (std::vector<std::string>{"ALPHA.LST", "BETA.LST", "GAMMA.LST"}));
            EXPECT_EQ(statusText(), "Gefunden: 3");
            EXPECT_EQ(shellState().searchString, "PRINT");
        },
        "case ignored");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

// A search with one hit comes first, so that there is a count and a result to compare with after
// the refusal.
TEST_F(SearchDriver, EmptyFieldIsRefusedAndChangesNothingElse) {
    write("DEMO.LST", "10 PRINT\r\n");
    run.reset();
    script::type("PRINT");
    script::key(VK_RETURN);
    retype("");
    script::key(VK_RETURN);
    testrun::BoxSeen box;
    // Two surfaces are the main window and the box. This check has to be queued before the answer,
    // which closes the box.
    script::check([] { EXPECT_EQ(visibleSurfaces(), 2); }, "the box is open");
    testrun::answerBox(title, &box);
    script::check(
        [&] {
            EXPECT_TRUE(box.found);
            EXPECT_EQ(box.text, "Nach NICHTS suche ich nicht!");
            EXPECT_EQ(box.buttons, 1);
            EXPECT_FALSE(box.redPixels) << "no icon";
            EXPECT_EQ(visibleSurfaces(), 1);
            EXPECT_TRUE(listItems(mainControl(mainWindow::resultList)).empty());
            // The result list and the stored string are already emptied, yet the count of the
            // first search stays on show, so the status line and the list disagree here.
            EXPECT_EQ(statusText(), "Gefunden: 1") << "the status line keeps its text";
            EXPECT_TRUE(lockedControlsEnabled(true));
            EXPECT_EQ(shellState().searchString, "");
        },
        "after the box");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(SearchDriver, BlanksAreSearchedAndNothingFoundKeepsTheFocus) {
    write("ONE.LST", "10 PRINT  \"zwei Blanks\"\r\n");
    write("TWO.LST", "10 PRINT \"einer\"\r\n");
    run.reset();
    // Two blanks, not one: both listings hold single blanks, but only ONE.LST has two in a row,
    // after PRINT. A search that trimmed its string would refuse this one as empty.
    script::type("  ");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"ONE.LST"});
        },
        "two blanks");
    // No hit: the focus goes back where it was (the search field, and then
    // the search button that was clicked), the extent is 10.
    retype("FEHLT");
    // Return is pressed while the field has the focus, so the field is where the focus has to be
    // afterwards. The click further down repeats the search with the button as the starting point.
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_TRUE(listItems(mainControl(mainWindow::resultList)).empty());
            EXPECT_EQ(statusText(), "Gefunden: 0");
            EXPECT_EQ(extentOf(mainWindow::resultList), 10);
            EXPECT_EQ(selectionOf(mainWindow::resultList), LB_ERR);
            EXPECT_EQ(GetFocus(), mainControl(mainWindow::searchField));
            EXPECT_EQ(visibleSurfaces(), 1) << "\"Suche erfolglos.\" stays unshown";
        },
        "no hit from the field");
    script::click(controlRef(mainWindow::searchButton));
    script::check(
        [] {
            EXPECT_EQ(statusText(), "Gefunden: 0");
            EXPECT_EQ(GetFocus(), mainControl(mainWindow::searchButton));
            EXPECT_EQ(visibleSurfaces(), 1);
        },
        "no hit from the button");
    // Nor with the immediate-search box checked.
    script::click(controlRef(mainWindow::immediateSearchBox));
    script::click(controlRef(mainWindow::searchButton));
    script::check([] { EXPECT_EQ(visibleSurfaces(), 1); }, "no hit, immediate search on");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

// Folding has to reach the umlaut in the string and in the listings alike: 0xE4 becomes 0xC4, so
// both spellings of the first two files match. PLAIN.LST shows that "ae" is not treated as the
// umlaut.
TEST_F(SearchDriver, FoldedStringIsKept) {
    write("AERGER.LST", "10 REM \xC4rger\r\n");
    write("OTHER.LST", "10 REM \xC4RGER\r\n");
    write("PLAIN.LST", "10 REM aerger\r\n");
    run.reset();
    script::click(controlRef(mainWindow::matchCaseBox));
    // Typed text is given in UTF-8, while the stored string is compared in code page 1252, where
    // the umlaut is a single byte.
    retype("\xC3\xA4rger"); // typing "ärger"
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(shellState().searchString, "\xC4RGER");
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      (std::vector<std::string>{"AERGER.LST", "OTHER.LST"}));
        },
        "after the search");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(SearchDriver, HiddenSystemAndVanishedListingsAreNotFound) {
    write("SHOWN.LST", "10 PRINT\r\n");
    write(".HIDDEN.LST", "10 PRINT\r\n");
    write("GONE.LST", "10 PRINT\r\n");
    // A pipe with no writer would block an ordinary open for reading, so a search that tried to
    // read this entry would hang and not merely find nothing.
    const std::string fifo = run.tree / "drive_C/PIPE.LST";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    run.reset();
    script::check(
        [] {
            const std::vector<std::string> items = listItems(mainControl(mainWindow::listingList));
            EXPECT_EQ(items, (std::vector<std::string>{"GONE.LST", "HIDDEN~1.LST", "PIPE.LST",
                                                       "SHOWN.LST"}));
        },
        "the listing list shows all four");
    // Removed after the list was filled and before the search, so the list still names a file that
    // no longer exists.
    script::step([this] { std::remove((run.tree / "drive_C/GONE.LST").c_str()); },
                 "GONE.LST vanishes");
    script::type("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"SHOWN.LST"});
            EXPECT_EQ(statusText(), "Gefunden: 1");
        },
        "after the search");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(SearchDriver, AListingThatCannotBeOpenedIsPassedOverAndTheSearchGoesOn) {
    // The existence test passes, opening fails: the flat search leaves the
    // listing out, says so on standard error only, and reads the next one.
    write("A.LST", "10 REM\r\n");
    write("BAD.LST", "10 PRINT\r\n");
    const std::string after = "10 PRINT \"nach dem Fehler\"\r\n";
    write("C.LST", after);
    run.reset();
    // The setting lives outside the fixture and would reach later tests, so it is cleared again
    // once run has returned.
    dos::failOpen("BAD.LST");
    // Shared between the queued step and the test body: the step fills it during run, and the sum
    // at the end reads it.
    auto readBefore = std::make_shared<std::uint64_t>(0);
    script::check([readBefore] { *readBefore = dos::bytesReadCount(); }, "before the search");
    script::type("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"C.LST"});
            EXPECT_EQ(statusText(), "Gefunden: 1");
            EXPECT_EQ(visibleSurfaces(), 1) << "no box";
        },
        "after the search");
    script::key(VK_ESCAPE);
    ::testing::internal::CaptureStderr();
    // The exit code is kept and checked only after the capture has ended, so that the captured
    // text holds what was written during the run and nothing later.
    const int code = run.run(shellMain);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    dos::failOpen(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(errors, "qor-suchmaschine: C:\\BAD.LST: Permission denied\n");
    // A.LST has 8 bytes, "10 REM" and CR LF, and C.LST has 28, which makes 36. A single byte read
    // from BAD.LST, or a listing read twice, would break the sum.
    EXPECT_EQ(dos::bytesReadCount() - *readBefore, 8u + after.size()) << "A.LST and C.LST read";
}

TEST_F(SearchDriver, LockedWhileTheTreeSearchRuns) {
    // Forty listings without a hit lengthen the walk. With the two DEMO.LST files there are 42 to
    // poll before, more than the 30 looks queued below, so looks do fall inside the walk.
    for (int i = 0; i < 40; ++i)
        write("SUB/L" + std::to_string(i) + ".LST", "10 REM\r\n");
    write("DEMO.LST", "10 PRINT\r\n");
    write("SUB/DEMO.LST", "10 PRINT\r\n");
    run.reset();
    setBox(mainWindow::subdirectoriesBox, true);
    script::type("PRINT");
    script::key(VK_RETURN);
    // Looks taken at the polls of the search: first those of the drain before
    // the walk, then the walk's own before each listing.
    struct Look {
        std::string status;
        // The helper is given the state to expect, so true here means that the controls were found
        // disabled.
        bool lockedDisabled;
        bool mainEnabled;
        bool fieldEnabled;
    };
    auto looks = std::make_shared<std::vector<Look>>();
    for (int i = 0; i < 30; ++i)
        script::check(
            [looks] {
                looks->push_back({statusText(), lockedControlsEnabled(false),
                                  bool(IsWindowEnabled(windowHandle(mainWindow::number))),
                                  bool(IsWindowEnabled(mainControl(mainWindow::searchField)))});
            },
            "look", true);
    script::check(
        [looks] {
            int walking = 0;
            for (const Look& l : *looks) {
                // Looks taken while another status text stands say nothing about the lock and are
                // left out.
                if (l.status != "Bitte warten, durchsuche Dateien...") continue;
                EXPECT_TRUE(l.lockedDisabled);
                EXPECT_TRUE(l.fieldEnabled) << "the search field is not disabled by itself";
                // Counted and not demanded of each look, because the waiting text may already
                // stand during the drain, before the main window is disabled.
                walking += !l.mainEnabled;
            }
            EXPECT_GT(walking, 0) << "the main window is disabled during the walk";
            EXPECT_EQ(statusText(), "Gefunden: 2");
            EXPECT_TRUE(lockedControlsEnabled(true));
            EXPECT_TRUE(IsWindowEnabled(windowHandle(mainWindow::number)));
            // Hits of a tree search carry their path from the root of the drive, which tells the
            // two files of the same name apart.
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      (std::vector<std::string>{"\\DEMO.LST", "\\SUB\\DEMO.LST"}));
        },
        "afterwards");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

TEST_F(SearchDriver, ListItemLongerThanTheItemBufferIsReadSafely) {
    write("DEMO.LST", "10 PRINT\r\n");
    run.reset();
    script::step(
        [] {
            // Put straight into the list box, since no real file name is this long. It comes after
            // DEMO.LST whether the list sorts or appends.
            const std::string longItem(300, 'X');
            SendMessage(mainControl(mainWindow::listingList), LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(longItem.c_str()));
        },
        "an item of 300 characters");
    script::type("PRINT");
    script::key(VK_RETURN);
    script::check(
        [] {
            EXPECT_EQ(listItems(mainControl(mainWindow::resultList)),
                      std::vector<std::string>{"DEMO.LST"});
            // The long item is the last one read, so the buffer still holds its first 255
            // characters. That cut name matches no file, and the search passes over it.
            EXPECT_EQ(shellState().itemTextBuffer.size(), 255u) << "cut, not overrun";
        },
        "after the search");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
}

} // namespace
