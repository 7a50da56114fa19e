// The run-time errors that the window services raise, and what the report
// does: its box, the end-of-program steps, the exit code.
#include "platform/user/user.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "services/error_report.h"
#include "services/layer_state.h"
#include "services/program.h"
#include "services/windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Raises the error of one scenario; `reached` is set only when the error did
// not end the run.
void raiseOne(int scenario, bool& reached) {
    setUnitMode(unitsPixels);
    switch (scenario) {
    case 0: openWindow(32, 0, 0, 10, 10, "x", 0, 0, 0, ""); break;
    case 1: openWindow(-1, 0, 0, 10, 10, "x", 0, 0, 0, ""); break;
    case 2: closeWindow(32); break;
    case 3: showWindowFocused(-5); break;
    // No window has been opened since the run was reset, so the control has nothing to go into and
    // 49 is expected.
    case 4: createControl("x", 1, "BUTTON", 0, 0, 0, 0, 10, 10); break;
    // A window is opened first, so that the 49 comes from creating a control after endControls and
    // not from a missing window.
    case 5:
        openWindow(1, 0, 0, 50, 50, "x", 0, 0, 0, "");
        endControls();
        createControlOfKind("x", 1, 0, 0, 10, 10, 0, 0, ControlKind::PushButton);
        break;
    case 6: enableControl(0x7FFF); break;
    case 7: disableControl(0); break;
    case 8: showControl(0x7FFE, SW_SHOW); break;
    case 9: {
        // The platform cannot make the window: its class is gone.
        openWindow(1, 0, 0, 50, 50, "x", 0, 0, 0, "");
        // The class name has to be read while the window lives. The window is then closed before
        // UnregisterClass, which fails as long as a window of the class exists.
        char name[16] = {};
        GetClassName(windowHandle(1), name, int(sizeof name));
        closeWindow(1);
        UnregisterClass(name, programInstance());
        openWindow(1, 0, 0, 50, 50, "y", 0, 0, 0, "");
        break;
    }
    case 10: {
        openWindow(1, 0, 0, 50, 50, "x", 0, 0, 0, "");
        // One character more than 32760. Either setText or getText has to raise 13; if neither
        // does, control falls through to the end and the caller sees `reached` set.
        setText(windowHandle(1), std::string(32761, 'a'));
        EXPECT_EQ(getText(windowHandle(1)).size(), 32761u) << "not reached";
        break;
    }
    default: break;
    }
    // An unknown scenario number also lands here, so a case added to the table without a branch in
    // the switch fails the test.
    reached = true;
}

TEST(ErrorNumbers, RaisedWhereTheServicesMeetThem) {
    const struct {
        int scenario;
        int number;
        const char* what;
    } cases[] = {
        {0, 48, "openWindow 32"},       {1, 48, "openWindow -1"},
        {2, 48, "closeWindow 32"},      {3, 48, "showWindowFocused -5"},
        {4, 49, "control, no window"},  {5, 49, "control after endControls"},
        {6, 49, "enable a non-window"}, {7, 49, "disable 0"},
        {8, 49, "show a non-window"},   {9, -12, "window cannot be made"},
        {10, 13, "text over 32760"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testrun::ProgramRun run;
        run.reset();
        bool reached = false;
        testrun::BoxSeen box;
        // The answer is arranged before run.run because the box appears inside it; `box` is read
        // only after the run has ended.
        testrun::answerBox("Fehler", &box);
        const int code = run.run([&] { raiseOne(c.scenario, reached); });
        EXPECT_FALSE(reached);
        EXPECT_TRUE(box.found);
        EXPECT_EQ(box.text, errorReportText(c.number));
        // The exit code keeps the low 8 bits: 48 stays 48, while -12 becomes 256 - 12 = 244.
        EXPECT_EQ(code, c.number & 0xFF);
    }
}

// Opens a window with a background, then reports the error; the window's
// handle goes to `window` first.
void reportAfterOpening(int number, HWND& window) {
    setUnitMode(unitsPixels);
    openWindow(1, 0, 0, 100, 80, "Vorher", 0, 0, 0, "");
    // Gives the slot a background brush, so that the caller's check for cleared brushes has
    // something to prove.
    setBackground(1, 0x00C0C0C0);
    showWindowFocused(1);
    // Stored before the report, since the end-of-program steps clear the slot and the caller still
    // needs the old handle for IsWindow.
    window = windowHandle(1);
    reportError(number);
}

TEST(ErrorReport, BoxThenEndOfProgramThenLow8BitsAsExitCode) {
    // Negative numbers wrap to 256 + number: -2 gives 254 and -128 gives 128. From 0 to 127 the
    // code equals the number.
    const struct {
        int number;
        int exitCode;
    } cases[] = {{-2, 254}, {49, 49}, {14, 14}, {-128, 128}, {127, 127}, {-3, 253}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        testrun::ProgramRun run;
        run.reset();
        HWND reportWindow = 0;
        testrun::BoxSeen box;
        testrun::answerBox("Fehler", &box);
        const int code = run.run([&] { reportAfterOpening(c.number, reportWindow); });
        EXPECT_EQ(code, c.exitCode);
        EXPECT_TRUE(box.found);
        EXPECT_EQ(box.text, errorReportText(c.number));
        EXPECT_EQ(box.buttons, 1);
        EXPECT_TRUE(box.redPixels) << "the stop sign";
        // The end-of-program steps ran: windows, brushes and context gone.
        EXPECT_FALSE(IsWindow(reportWindow));
        for (const WindowSlot& slot : layerState().slots) {
            EXPECT_EQ(slot.window, 0);
            EXPECT_EQ(slot.backgroundBrush, 0);
        }
        EXPECT_EQ(layerState().measuringContext, 0);
    }
}

TEST(ErrorReportDeathTest, OutsideARunTheProcessEndsWithTheCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Return is queued before reportError, so the key is already waiting when the box comes up.
    // With no run around it, the process itself exits, which needs a child process to observe.
    EXPECT_EXIT(
        {
            script::resetPlatform();
            script::key(VK_RETURN);
            reportError(-2);
        },
        testing::ExitedWithCode(254), "");
}

#if !defined(__SANITIZE_ADDRESS__)
void divideByZero() {
    // volatile keeps the compiler from folding or dropping the division, so it is really carried
    // out at run time and faults.
    volatile int zero = 0;
    volatile int numerator = 7;
    volatile int result = numerator / zero;
    (void)result;
}

TEST(ErrorReportDeathTest, IntegerDivisionByZeroIsError1) {
    // The report is shown from the fault's handler, which then ends the
    // process with the code itself: the run never returns.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 99 shows up only if runProgram comes back, and then the expected code 1 is missed.
    EXPECT_EXIT(
        {
            script::resetPlatform();
            script::check(
                [] {
                    const testrun::BoxSeen box = testrun::readBox("Fehler");
                    // EXPECT_EXIT matches its pattern against the child's stderr, so the box text
                    // is printed there, in a step queued ahead of the Return that closes the box.
                    std::fprintf(stderr, "box: %s\n", box.text.c_str());
                },
                "read the box");
            script::key(VK_RETURN);
            script::runQuietly([] { runProgram(divideByZero); });
            std::exit(99);
        },
        testing::ExitedWithCode(1), "box: QOR-BASIC Runtime Error  001");
}
#endif

} // namespace
