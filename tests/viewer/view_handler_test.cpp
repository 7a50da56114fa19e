// The view button of the main window: it opens the viewer on the selected
// result when that file exists, and otherwise does nothing at all.
#include "platform/dos/testing.h"
#include "program/message_boxes.h"
#include "viewer/viewer_run.h"

#include <filesystem>

namespace {

using namespace viewertest;

// True when, right after the view button, neither a viewer nor any other
// window (a box) is open.
void expectNothingOpened(bool* nothing) {
    script::check([nothing] {
        *nothing = viewerWindow() == 0;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (IsWindowVisible(h) && h != windowHandle(1)) *nothing = false;
    });
}

TEST(ViewHandler, DoesNothingWithoutASelectionOrWhenTheFileIsGone) {
    struct Case {
        const char* label;
        void (*before)(const ViewerRun& run);
    } cases[] = {
        {"no search yet: the result list is empty", [](const ViewerRun&) {}},
        {"the selection taken away",
         [](const ViewerRun&) {
             searchFor("ABC");
             script::step([] { SendMessage(controlHandle(1, 105), LB_SETCURSEL, WPARAM(-1), 0); },
                          "no result selected");
         }},
        {"the file removed after the search",
         [](const ViewerRun& run) {
             searchFor("ABC");
             const std::string path = run.hostPath("TEST.LST");
             script::step([path] { std::filesystem::remove(path); }, "remove the listing");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewerRun run;
        run.write("TEST.LST", listingOf({"PRINT ABC"}));
        run.start();
        c.before(run);
        clickViewButton();
        bool nothing{};
        expectNothingOpened(&nothing);
        quitProgram();
        EXPECT_EQ(run.finish(), 0);
        EXPECT_TRUE(nothing);
    }
}

// A flat search gives names relative to the directory it ran in; after a
// change of directory the view button looks the name up in the new one.
TEST(ViewHandler, AfterAChangeOfDirectoryTheNameIsLookedUpInTheNewOne) {
    ViewerRun run;
    run.write("TEST.LST", listingOf(numberedLines(6, {{2, "ABC im Stamm"}})));
    run.write("ZWEI/TEST.LST", listingOf(numberedLines(20, {{15, "ABC in zwei"}})));
    run.start();
    searchFor("ABC");
    std::string result;
    script::check([&] {
        char item[256] = {};
        SendMessage(controlHandle(1, 105), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
        result = item;
    });
    // The root's directory list holds the one subdirectory at its top.
    script::doubleClick(script::control(mainRef(), 102), POINT{6, 6});
    std::string directory;
    script::check([&] {
        char buf[80] = {};
        dos::getCurrentDirectory(0, buf);
        directory = buf;
    });
    clickViewButton();
    std::string title, selected;
    script::check([&] {
        title = script::textOf(viewerWindow());
        const auto [start, end] = selection();
        selected = pageText().substr(std::size_t(start), std::size_t(end - start));
    });
    clickViewer(closeId);
    quitProgram();
    EXPECT_EQ(run.finish(), 0);
    EXPECT_EQ(result.find('\\'), std::string::npos) << "a name without directory: " << result;
    EXPECT_EQ(directory, "ZWEI");
    EXPECT_EQ(title, "Suche von ABC in der Datei " + result);
    EXPECT_EQ(selected, "ABC in zwei");
}

// A search passes over a listing it cannot open; the viewer keeps the error
// report: the listing found, then made unreadable, ends the program with -2.
TEST(ViewHandler, AListingThatCannotBeOpenedEndsInErrorMinus2) {
    ViewerRun run;
    run.write("TEST.LST", listingOf({"PRINT ABC"}));
    run.start();
    searchFor("ABC");
    script::step([] { dos::failOpen("TEST.LST"); }, "the listing cannot be opened now");
    clickViewButton();
    testrun::BoxSeen box;
    testrun::answerBox("Fehler", &box);
    EXPECT_EQ(run.finish(), 254);
    dos::failOpen(nullptr);
    EXPECT_TRUE(box.found);
    EXPECT_EQ(box.text, "QOR-BASIC Runtime Error -002");
}

} // namespace
