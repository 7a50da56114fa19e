// The Info box and the start of the interpreter on the selected result.
#include "platform/kernel/kernel.h"
#include "platform/user/constants.h"
#include "program/main_window.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "shell/info_text.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

using testrun::controlRef;
using testrun::mainControl;
using testrun::mainHandle;

TEST(InfoBox, TwoSentencesAndTheCreditLineUnderTheProgramTitle) {
    testrun::ProgramRun run;
    run.reset();
    testrun::BoxSeen box;
    script::click(controlRef(mainWindow::infoButton));
    // The answer has to be queued between the click that opens the box and the Escape meant for
    // the main window.
    testrun::answerBox("QOR-Suchmaschine 2.0", &box);
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, infoText());
    // The two sentences have 75 characters each, 150 together, since an umlaut is a single byte in
    // code page 1252.
    EXPECT_EQ(box.text.substr(0, 150),
              "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings "
              "und ist f\xFCr alle QOR-Basic-Programmierer frei. \xC4nderungen bitte vermerken. ");
    EXPECT_LE(box.text.size(), 240u);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_FALSE(box.redPixels) << "no icon";
    EXPECT_EQ(box.drawnOutsideControls, 0) << "no icon beside the text";
}

// A test interpreter: waits until the file "go" exists next to it (so the
// program has long ended when it runs on), then writes its arguments one a
// line and a copy of the listing its first argument names.
class Interpreter {
  public:
    // Writes the shell script and names it in the ini file, so it has to be built before the
    // program runs. The wait for "go" ends after 500 rounds of 0.01 s, about 5 seconds, so a
    // script that is never released still finishes. Both outputs are written under a .tmp name and
    // then renamed, so a reader never meets a half-written file. copy.txt is put in place before
    // args.txt.
    explicit Interpreter(testrun::ProgramRun& run, bool executable = true) : run_(run) {
        dir_ = run.tree.makeDir("drive_C/TOOLS");
        const std::string body = "#!/bin/sh\n"
                                 "i=0\n"
                                 "while [ ! -e '" +
                                 dir_ +
                                 "/go' ] && [ $i -lt 500 ]; do\n"
                                 "  sleep 0.01; i=$((i+1))\n"
                                 "done\n"
                                 "cat \"$1\" > '" +
                                 dir_ +
                                 "/copy.tmp' 2>/dev/null\n"
                                 "mv '" +
                                 dir_ + "/copy.tmp' '" + dir_ +
                                 "/copy.txt'\n"
                                 "printf '%s\\n' \"$@\" > '" +
                                 dir_ +
                                 "/args.tmp'\n"
                                 "mv '" +
                                 dir_ + "/args.tmp' '" + dir_ + "/args.txt'\n";
        const std::string path = run.tree.writeFile("drive_C/TOOLS/RUN.SH", body);
        // Mode 0644 has no execute permission, which gives a test an interpreter that exists but
        // cannot be started.
        chmod(path.c_str(), executable ? 0755 : 0644);
        run.writeIni("[QORBasic]\r\nInterpreter=C:\\TOOLS\\RUN.SH\r\n");
    }

    // Lets the interpreter go on and waits (bounded) for what it wrote.
    std::optional<std::vector<std::string>> arguments(int waitMs = 5000) const {
        // Creating "go" releases the script, so this is called after run.run has returned;
        // earlier, it would no longer show that the program ends without waiting.
        run_.tree.writeFile("drive_C/TOOLS/go", "");
        const std::string args = dir_ + "/args.txt";
        for (int waited = 0; waited < waitMs && !std::filesystem::exists(args); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // No value means that nothing was written within waitMs, which the tests take as "the
        // interpreter did not run".
        if (!std::filesystem::exists(args)) return std::nullopt;
        std::ifstream in(args);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Call it after arguments() has returned a value: args.txt appears last, so the copy is
    // complete by then. Binary mode keeps the CR LF line ends, and a missing file gives an empty
    // string.
    std::string copy() const {
        std::ifstream in(dir_ + "/copy.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    // Held by reference, so the ProgramRun must outlive the interpreter.
    testrun::ProgramRun& run_;
    std::string dir_;
};

// Queues the adding of one result. The text is captured by value because the step runs after the
// caller's string may be gone. The selection uses the index that LB_ADDSTRING returns, as a sorted
// list need not put the new item last.
void addResult(const std::string& text, bool select) {
    script::step(
        [text, select] {
            const HWND list = mainControl(mainWindow::resultList);
            const LRESULT index =
                SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            if (select) SendMessage(list, LB_SETCURSEL, WPARAM(index), 0);
        },
        "a result");
}

TEST(Launch, TheInterpreterGetsItsPathABlankAndTheResult) {
    testrun::ProgramRun run;
    const std::string listing = "PRINT \"Hallo\"\r\nEND\r\n";
    const std::string host = run.tree.writeFile("drive_C/TEST.LST", listing);
    Interpreter interpreter(run);
    run.reset();
    addResult("TEST.LST", true);
    script::click(controlRef(mainWindow::launchButton));
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0) << "the program did not wait for the interpreter";
    EXPECT_EQ(shellState().currentListing, "TEST.LST");
    EXPECT_EQ(kernel::lastWinExecCommandLine(), shellState().interpreterPath + " TEST.LST");
    EXPECT_EQ(kernel::lastWinExecShowCommand(), UINT(SW_SHOWNORMAL));
    const auto args = interpreter.arguments();
    ASSERT_TRUE(args.has_value()) << "the interpreter did not run";
    // An argument that names an existing file reaches it as its host path.
    EXPECT_EQ(*args, (std::vector<std::string>{host}));
    // The copy shows that the path passed on could really be opened and led to the same bytes.
    EXPECT_EQ(interpreter.copy(), listing);
}

// The interpreter gets one argument, the selected listing, whole, or is not
// started: blanks, tabs and leading dashes of a name never make more
// arguments or options, and a line too long is never cut into another name.
TEST(Launch, TheListingWholeAsOneArgumentOrNoStart) {
    const std::string a200(200, 'A');
    // "C:\TOOLS\RUN.SH" (15) + blank + 240: too long; the short form goes.
    const std::string tooLong = a200 + " -e " + std::string(32, 'B') + ".LST";
    const struct {
        std::string result;
        bool exists;
        std::string shown; // the command line, or "" for no start
    } cases[] = {
        {"MIT BLANK.LST", true, "MIT BLANK.LST"},
        {"\t-e x.lst", true, "\t-e x.lst"},
        {"\tTEST.LST", true, "\tTEST.LST"},
        {"-x.lst", true, "-x.lst"},
        {"\"A\".LST", false, "\"A\".LST"},
        {tooLong, true, "AAAAAA~1.LST"},
        {"MIT BLANK.LST", false, ""},
        {"-x.lst", false, ""},
        {std::string(250, 'L'), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.substr(0, 20) + (c.exists ? " (exists)" : " (gone)"));
        testrun::ProgramRun run(true); // long names: the list shows them
        Interpreter interpreter(run);
        // Beside it, the file the name would give cut, trimmed or split.
        run.tree.writeFile("drive_C/TEST.LST", "other");
        run.tree.writeFile("drive_C/x.lst", "other");
        const std::string host = run.tree / ("drive_C/" + c.result);
        if (c.exists) run.tree.writeFile("drive_C/" + c.result, "listing");
        run.reset();
        addResult(c.result, true);
        script::click(controlRef(mainWindow::launchButton));
        script::key(VK_ESCAPE);
        EXPECT_EQ(run.run(shellMain), 0);
        EXPECT_EQ(shellState().currentListing, c.result);
        const auto args = interpreter.arguments(c.shown.empty() ? 300 : 5000);
        if (c.shown.empty()) {
            EXPECT_FALSE(args.has_value()) << "started on " << (*args)[0];
            continue;
        }
        EXPECT_EQ(kernel::lastWinExecCommandLine(), shellState().interpreterPath + " " + c.shown);
        ASSERT_TRUE(args.has_value());
        if (c.exists) {
            EXPECT_EQ(*args, std::vector<std::string>{host});
            EXPECT_EQ(interpreter.copy(), "listing");
        } else {
            EXPECT_EQ(*args, std::vector<std::string>{c.result});
        }
    }
}

TEST(Launch, NothingSelectedOrAResultTooLongForTheItemBufferDoesNothing) {
    testrun::ProgramRun run;
    Interpreter interpreter(run);
    run.reset();
    addResult("TEST.LST", false);
    script::click(controlRef(mainWindow::launchButton));
    // The first click found an item but no selection; this one finds a selected item of 255
    // characters, which needs 256 bytes with its terminating zero.
    addResult(std::string(255, 'Z'), true);
    script::click(controlRef(mainWindow::launchButton));
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    // A started script would see "go" within about 0.01 s, so 300 ms is enough here, and the test
    // spends that time in full when nothing comes.
    EXPECT_FALSE(interpreter.arguments(300).has_value());
    EXPECT_EQ(shellState().currentListing, "");
}

TEST(Launch, AnInterpreterThatCannotStartIsNotReported) {
    testrun::ProgramRun run;
    Interpreter interpreter(run, false);
    run.reset();
    // Both start with the value that fails the test, so a check step that never runs cannot pass
    // unnoticed.
    bool boxShown = true, stillThere = false;
    addResult("TEST.LST", true);
    script::click(controlRef(mainWindow::launchButton));
    script::check(
        [&] {
            // Looks for a box under the program's title as well as under the error title, before
            // Escape is sent.
            boxShown =
                testrun::findBox("QOR-Suchmaschine 2.0") != 0 || testrun::findBox("Fehler") != 0;
            stillThere = IsWindowVisible(mainHandle());
        },
        "after the launch");
    script::key(VK_ESCAPE);
    EXPECT_EQ(run.run(shellMain), 0);
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(interpreter.arguments(300).has_value());
}

} // namespace
