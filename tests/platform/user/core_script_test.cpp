// The scripted-run harness on a small program: a window with two buttons and
// a check box, driven by clicks, keys and typed text; a run that waits past
// its script fails without hanging.
#include "core_recorder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Runs a small window with three fake buttons under the script, whose steps are queued first and
// carried out once script::run or a modal call begins to wait for input. The hook set here
// collects the ids of clicked buttons and turns closing into a quit with code 3, which gives a
// normal run its end. Checks placed between input steps look at the state at that moment, whereas
// checks after the run see the final result. Two tests let the run fail on purpose and expect the
// reported failure.
class CoreScript : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Programm");
        one = coretest::makeFakeButton(top, 11, "&Eins", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON,
                                       WS_TABSTOP, 10, 10);
        two = coretest::makeFakeButton(top, 12, "&Zwei", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON,
                                       WS_TABSTOP, 80, 10);
        // The text is split after the escape because a hexadecimal escape takes in every hex digit
        // that follows, and the "fe" of the next part would be read as belonging to it.
        box = coretest::makeFakeButton(top, 13,
                                       "&Pr\xFC"
                                       "fen",
                                       DLGC_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, 10, 40);
        coretest::setAnswer([this](HWND h, UINT m, WPARAM w, LPARAM l, LRESULT*) {
            // The notification code has to be compared, since the fake buttons also send
            // WM_COMMAND when they gain the focus.
            if (h == top && m == WM_COMMAND && HIWORD(l) == BN_CLICKED) commands.push_back(w);
            if (h == top && m == WM_CLOSE) DestroyWindow(top); // as DefWindowProc would
            if (h == top && m == WM_DESTROY) PostQuitMessage(3);
            // Only WM_CLOSE counts as answered, because the window is already destroyed by then.
            // Commands and WM_DESTROY are noted and still go on to default handling.
            return m == WM_CLOSE;
        });
        ShowWindow(top, SW_SHOW);
        SetFocus(top);
    }

    HWND top = 0, one = 0, two = 0, box = 0;
    std::vector<int> commands;
};

TEST_F(CoreScript, ClicksKeysTextAndChecksDriveTheProgram) {
    script::click(script::control(script::topLevel("Programm"), 12));
    script::check([&] { EXPECT_EQ(commands, (std::vector<int>{12})); }, "after the click");
    // The letter after the ampersand in the check box's text makes Alt+P act on it. This toggles
    // the box and gives it the focus, so the typed text that follows arrives there.
    script::key('P', script::Alt);
    script::check([&] { EXPECT_EQ(coretest::fakeButtonChecked(box), 1); }, "after Alt+P");
    script::type("h\xC3\xA4"
                 "\xE2\x82\xAC"
                 "\xE2\x98\x83!"); // an umlaut, the euro, a snowman
    script::check(
        [&] {
            std::string typed; // the box has the focus
            for (const auto& l : coretest::logOf(WM_CHAR, box))
                typed.push_back(char(l.wParam));
            // The UTF-8 input arrives as single 1252 bytes: the umlaut as E4, the euro as 80. The
            // snowman gives no WM_CHAR at all, while the "!" after it still comes through.
            EXPECT_EQ(typed, "h\xE4\x80!") << "the snowman has no 1252 form";
        },
        "after typing");
    script::closeBox(script::topLevel("Programm"));
    // The start value -1 differs from the expected 3, so a loop that never returned a code would
    // be noticed.
    int code = -1;
    const script::Result r = script::run([&] { code = script::messageLoop(top); });
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(IsWindow(top)) << "the close box led to WM_CLOSE";
    EXPECT_EQ(commands, (std::vector<int>{12, 13}));
    EXPECT_FALSE(r.exhausted);
}

TEST_F(CoreScript, ARunThatWaitsPastItsScriptFailsWithAClearMessage) {
    // This program answers the close request itself and so never ends on its own.
    coretest::setAnswer([this](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (h != top || m != WM_CLOSE) return false;
        *r = 0;
        return true;
    });
    script::click(script::window(one), std::nullopt);
    // The macro passes only if the run reports exactly one nonfatal failure containing this text;
    // that failure is then not counted against the test.
    EXPECT_NONFATAL_FAILURE(script::run([&] { script::messageLoop(top); }),
                            "waits for input after its script ended (last step: click (release))");
    EXPECT_TRUE(script::backend().failed());
    EXPECT_TRUE(IsWindow(top)) << "a window that answers WM_CLOSE itself stays";
}

TEST_F(CoreScript, AProgramThatEndsWithStepsLeftFailsToo) {
    script::key(VK_ESCAPE);
    script::check([] {}, "never reached");
    script::step([] { PostQuitMessage(0); }, "quit", false);
    // The program ends at the first key, after the first step; two are left.
    script::Result r;
    EXPECT_NONFATAL_FAILURE(r = script::run([&] {
                                MSG m;
                                // The loop stops at the first key press without dispatching it, so
                                // the check and the quit step behind it are never reached. Those
                                // are the two steps counted below.
                                while (GetMessage(&m, 0, 0, 0) && m.message != WM_KEYDOWN)
                                    DispatchMessage(&m);
                            }),
                            "steps left");
    EXPECT_EQ(r.stepsLeft, 2u);
}

TEST_F(CoreScript, AMessageBoxIsReadAndAnsweredByTheScript) {
    script::check(
        [] {
            const HWND box = script::findTopLevel("Hinweis");
            // A fatal assertion returns from the enclosing function, here just this lambda, so the
            // run itself goes on to the click that closes the box.
            ASSERT_NE(box, 0);
            EXPECT_EQ(script::textOf(GetDlgItem(box, 0xFFFF)), "Alles gut");
            EXPECT_EQ(GetActiveWindow(), box);
        },
        "the box is up");
    // The box does not exist yet when this step is queued. Its title and id are therefore only a
    // description, to be looked up when the step's turn comes.
    script::click(script::control(script::topLevel("Hinweis"), IDOK));
    int result = 0;
    // MessageBox returns only after it has been answered, so both queued steps must take effect
    // while this call is still running.
    script::run([&] { result = MessageBox(0, "Alles gut", "Hinweis", MB_OK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(script::findTopLevel("Hinweis"), 0);
    EXPECT_EQ(GetActiveWindow(), top) << "the program's window is active again";
}

} // namespace
