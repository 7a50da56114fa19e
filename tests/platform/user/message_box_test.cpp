// MessageBox as the user meets it: caption, wrapped text, icon, its button,
// the keys and clicks that end it, and the program's windows meanwhile.
#include "platform/gdi/gdi.h"
#include "platform/text/codepage.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"
#include "script/script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr char kTitle[] = "QOR-Suchmaschine 2.0";
constexpr int kTextId = 0xFFFF;

// A program window with a push button, recording what reaches it.
struct ProgramWindow {
    HWND top = 0;
    HWND button = 0;
};
// A window procedure is a plain function with no access to the fixture, so what it receives goes
// into function-local statics. They outlive a single test, which is why SetUp clears them.
std::vector<UINT>& programMessages() {
    static std::vector<UINT> m;
    return m;
}
std::vector<WPARAM>& programCommands() {
    static std::vector<WPARAM> c;
    return c;
}

// Each message is recorded first and then given its default handling, so recording changes nothing
// in the window's behaviour. The program button has id 110, so a click on it leaves 110 in
// programCommands.
LRESULT programProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    programMessages().push_back(message);
    if (message == WM_COMMAND) programCommands().push_back(wParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class MessageBoxTest : public ::testing::Test {
  protected:
    // The reset must come first: it installs a new backend, and script steps are stored in the
    // backend. Windows are created after it, and a test queues its steps only once SetUp is done.
    void SetUp() override {
        script::resetPlatform();
        programMessages().clear();
        programCommands().clear();
        WNDCLASS wc;
        wc.lpfnWndProc = programProc;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = "MessageBoxTestProgram";
        RegisterClass(&wc);
        program.top = CreateWindow("MessageBoxTestProgram", "Programm", WS_OVERLAPPED | WS_CAPTION,
                                   10, 10, 300, 200, 0, 0, 0, nullptr);
        // For a child window the menu argument carries the control id, here 110. The button
        // becomes visible on the screen only when its parent is shown.
        program.button = CreateWindow("Button", "&Info", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                      80, 24, program.top, HMENU(110), 0, nullptr);
        ShowWindow(program.top, SW_SHOW);
    }

    // Runs MessageBox on the script queued so far; returns its answer.
    int show(const char* text, const char* caption, UINT flags, HWND owner = 0) {
        // -1 is not the id of a button. If the script runs out while MessageBox is still waiting,
        // the call never returns and -1 stays, so the comparison with IDOK or IDCANCEL fails.
        int answer = -1;
        script::run([&] { answer = MessageBox(owner, text, caption, flags); });
        return answer;
    }

    ProgramWindow program;
};

// Looks the box up afresh at each call. It gives 0 both before the box is shown and after it has
// closed, and tests use the latter to prove that it is gone.
HWND box(const char* caption = kTitle) {
    return script::findTopLevel(caption);
}

std::vector<HWND> childrenOfClass(HWND parent, const char* cls) {
    std::vector<HWND> found;
    // Only direct children are visited. The class name is compared without regard to case, so
    // "BUTTON" counts as well as "Button".
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassName(h, name, sizeof name);
        if (lstrcmpi(name, cls) == 0) found.push_back(h);
    }
    return found;
}

int redPixels(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            const COLORREF c = script::pixel(hwnd, x, y);
            // The comparison adds 0 or 1. Pure red, 255,0,0, counts; white does not, because its
            // green and blue are 255.
            n += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
        }
    return n;
}

TEST_F(MessageBoxTest, ShowsCaptionTextAndOneOkButton) {
    // Steps are queued before show(), since MessageBox returns only when the box has ended. They
    // run in queue order while it waits for input, so this check sees the open box and the click
    // after it closes it.
    script::check(
        [] {
            const HWND b = box();
            // A failed ASSERT leaves only this lambda. The steps queued after it still run, so the
            // box can still be closed and the test ends.
            ASSERT_NE(b, 0) << "a top-level window titled with the caption";
            EXPECT_EQ(script::textOf(GetDlgItem(b, kTextId)), "Nach NICHTS suche ich nicht!");
            const std::vector<HWND> buttons = childrenOfClass(b, "Button");
            ASSERT_EQ(buttons.size(), 1u);
            EXPECT_EQ(buttons[0], GetDlgItem(b, IDOK));
            EXPECT_EQ(script::textOf(buttons[0]), "OK");
            EXPECT_EQ(GetFocus(), buttons[0]);
            EXPECT_EQ(redPixels(b), 0) << "MB_OK has no icon";
            // The box is white, centred on the screen.
            EXPECT_EQ(script::pixel(b, 2, 2), RGB(255, 255, 255));
            RECT r;
            GetWindowRect(b, &r);
            // left + right is twice the centre, so it is compared with the whole screen width. A
            // box from 220 to 420 on a screen 640 wide gives exactly 640. The tolerance of 2 lets
            // the centre be one pixel off.
            EXPECT_NEAR(r.left + r.right, GetSystemMetrics(SM_CXSCREEN), 2);
            EXPECT_NEAR(r.top + r.bottom, GetSystemMetrics(SM_CYSCREEN), 2);
        },
        "the box");
    // The box does not exist yet when this line runs, so the click is given a lookup by title that
    // is resolved when the step runs, not a handle.
    script::click(script::control(script::topLevel(kTitle), IDOK));
    EXPECT_EQ(show("Nach NICHTS suche ich nicht!", kTitle, MB_OK), IDOK);
    EXPECT_EQ(box(), 0) << "the box is gone";
}

TEST_F(MessageBoxTest, WithoutCaptionItIsFehlerWithTheStopSign) {
    // A null caption is replaced by "Fehler", so the box has to be looked up under that title.
    script::check(
        [] {
            const HWND b = box("Fehler");
            ASSERT_NE(b, 0);
            EXPECT_GT(redPixels(b), 200) << "the stop sign";
            EXPECT_EQ(childrenOfClass(b, "Button").size(), 1u);
        },
        "the error box");
    script::key(VK_RETURN);
    EXPECT_EQ(show("QOR-BASIC Runtime Error -002", nullptr, MB_OK | MB_ICONHAND), IDOK);
}

TEST_F(MessageBoxTest, LongTextIsWrappedInsideTheBox) {
    // The umlauts are single ANSI bytes. The literal is split after \xDF because a hex escape
    // takes in every hex digit that follows: in "\xDFen" the e would become part of the number.
    const std::string text =
        "Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings "
        "und ist f\xFCr alle QOR-Basic-Programmierer frei. \xC4nderungen bitte vermerken. "
        "Mit Gr\xFC\xDF"
        "en vom Team der Suchmaschine.";
    script::check(
        [] {
            const HWND b = box();
            ASSERT_NE(b, 0);
            const HWND label = GetDlgItem(b, kTextId);
            RECT boxRect, labelRect;
            GetWindowRect(b, &boxRect);
            GetWindowRect(label, &labelRect);
            EXPECT_LE(boxRect.right - boxRect.left, GetSystemMetrics(SM_CXSCREEN));
            EXPECT_GE(labelRect.left, boxRect.left);
            EXPECT_LE(labelRect.right, boxRect.right);
            const HDC dc = GetDC(label);
            TEXTMETRIC tm;
            GetTextMetrics(dc, &tm);
            ReleaseDC(label, dc);
            EXPECT_GE(labelRect.bottom - labelRect.top, 2 * tm.tmHeight) << "several lines";
            // Ink on more than one line band of the label.
            int inkedLines = 0;
            // Height alone would not prove wrapping, since a tall label could hold one line of
            // text. Each whole line height is searched for a pixel that is not white: with a text
            // height of 13 and a label 39 high, the bands are rows 0-12, 13-25 and 26-38.
            for (int line = 0; (line + 1) * tm.tmHeight <= labelRect.bottom - labelRect.top;
                 ++line) {
                bool ink = false;
                for (int y = line * tm.tmHeight; y < (line + 1) * tm.tmHeight && !ink; ++y)
                    for (int x = 0; x < labelRect.right - labelRect.left && !ink; ++x)
                        ink = script::pixel(label, x, y) != RGB(255, 255, 255);
                inkedLines += ink;
            }
            EXPECT_GE(inkedLines, 2);
        },
        "wrapped");
    script::key(VK_SPACE);
    EXPECT_EQ(show(text.c_str(), kTitle, MB_OK), IDOK);
}

TEST_F(MessageBoxTest, ACarriageReturnBreaksTheLine) {
    int oneLine = 0, twoLines = 0;
    // Makes a check that stores the label's client height. The pointers refer to locals of the
    // test, which outlive the show() call that runs the step. A client rectangle starts at 0, so
    // bottom is the height.
    auto labelHeight = [](int* out) {
        return [out] {
            RECT r;
            GetClientRect(GetDlgItem(box(), kTextId), &r);
            *out = r.bottom;
        };
    };
    script::check(labelHeight(&oneLine), "one line");
    script::key(VK_RETURN);
    show("Suche erfolglos. PRINT in keinem Listing enthalten", kTitle, MB_OK);
    // The second check is queued only after the first box has closed. Both boxes have the same
    // title, and the lookup must not find the earlier one.
    script::check(labelHeight(&twoLines), "two lines");
    script::key(VK_RETURN);
    show("Suche erfolglos.\rPRINT in keinem Listing enthalten", kTitle, MB_OK);
    EXPECT_GT(oneLine, 0);
    // Exactly double: the break adds one text line and no extra spacing. It also requires the
    // first text to fit on one line, for a wrapped one would already be taller.
    EXPECT_EQ(twoLines, 2 * oneLine);
}

TEST_F(MessageBoxTest, EveryWayOutOfAnOkBoxAnswersOk) {
    struct Case {
        const char* what;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"Enter", [] { script::key(VK_RETURN); }},
        {"Space", [] { script::key(VK_SPACE); }},
        {"Esc", [] { script::key(VK_ESCAPE); }},
        {"click on OK", [] { script::click(script::control(script::topLevel(kTitle), IDOK)); }},
        {"close box", [] { script::closeBox(script::topLevel(kTitle)); }},
        {"Alt+F4", [] { script::key(VK_F4, script::Alt); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This only queues the case's input; show() below runs it. Each round has to use up its
        // own steps, because script::run reports steps left over as a failure.
        c.action();
        EXPECT_EQ(show("Suchbegriff konnte nicht gefunden werden", kTitle, MB_OK | MB_ICONHAND),
                  IDOK);
        EXPECT_EQ(box(), 0);
    }
}

TEST_F(MessageBoxTest, OkCancelBoxAnswersByItsButtons) {
    struct Case {
        const char* what;
        std::function<void()> action;
        int answer;
    };
    // Esc and the close box answer IDCANCEL here, though they answer IDOK in a box that has only
    // OK. Enter takes OK; Tab moves on to Cancel, which Space then presses.
    const Case cases[] = {
        {"Enter", [] { script::key(VK_RETURN); }, IDOK},
        {"Esc", [] { script::key(VK_ESCAPE); }, IDCANCEL},
        {"close box", [] { script::closeBox(script::topLevel(kTitle)); }, IDCANCEL},
        {"Cancel", [] { script::click(script::control(script::topLevel(kTitle), IDCANCEL)); },
         IDCANCEL},
        {"Tab then Space",
         [] {
             script::key(VK_TAB);
             script::key(VK_SPACE);
         },
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.action();
        EXPECT_EQ(show("Weiter?", kTitle, MB_OKCANCEL), c.answer);
    }
}

TEST_F(MessageBoxTest, WithoutOwnerTheProgramStaysEnabledAndGetsItsMessages) {
    script::check(
        [this] {
            EXPECT_TRUE(IsWindowEnabled(program.top));
            EXPECT_TRUE(IsWindowEnabled(program.button));
            programMessages().clear();
        },
        "box open");
    // The click goes to the program's button while the box is open. The check after it also runs
    // before the box ends, so the command can only have been dispatched by MessageBox's own loop.
    script::click(script::window(program.button));
    script::check(
        [this] {
            EXPECT_EQ(programCommands(), std::vector<WPARAM>{110}) << "dispatched meanwhile";
            EXPECT_NE(box(), 0) << "the box is still open";
        },
        "after the click");
    script::click(script::control(script::topLevel(kTitle), IDOK));
    EXPECT_EQ(show("Info", kTitle, MB_OK), IDOK);
}

TEST_F(MessageBoxTest, AnOwnerIsDisabledWhileTheBoxIsOpen) {
    script::check(
        [this] {
            EXPECT_FALSE(IsWindowEnabled(program.top));
            const HWND b = box();
            ASSERT_NE(b, 0) << "an owned box is a top-level window of its own";
            EXPECT_EQ(GetParent(GetFocus()), b);
        },
        "box open");
    script::click(script::window(program.button));
    // SetUp emptied the list, so an empty list here means that the click on the disabled window
    // produced no command.
    script::check([] { EXPECT_TRUE(programCommands().empty()); }, "the owner takes no input");
    script::key(VK_RETURN);
    // The owner passed is the push button, a child window. The window that is disabled is its
    // top-level window, and it has to be enabled again by the time the call returns.
    EXPECT_EQ(show("Info", kTitle, MB_OK, program.button), IDOK);
    EXPECT_TRUE(IsWindowEnabled(program.top));
}

TEST_F(MessageBoxTest, OnTheDesktopItIsADialogAboveItsOwnerOrAboveTheWholeProgram) {
    // The window manager learns it before the box is first shown: no owner
    // keeps it above every window of the program, an owner above that one.
    struct Case {
        const char* what;
        bool owned;
    };
    for (const Case& c : {Case{"ownerless", false}, Case{"owned", true}}) {
        SCOPED_TRACE(c.what);
        script::check(
            [this, c] {
                const display::SurfaceId id = user::surfaceOf(box());
                const auto& shown = script::backend().surfaces();
                // Asserted first, so that the entry is read only when the backend knows the box's
                // surface.
                ASSERT_EQ(shown.count(id), 1u);
                const auto& s = shown.at(id);
                EXPECT_TRUE(s.dialog);
                EXPECT_TRUE(s.markedWhenHidden);
                // The owner is given as the button, but the surface recorded is that of its
                // top-level window. Without an owner the value is 0.
                EXPECT_EQ(s.above, c.owned ? user::surfaceOf(program.top) : 0u);
                EXPECT_FALSE(shown.at(user::surfaceOf(program.top)).dialog);
            },
            "box open");
        script::key(VK_RETURN);
        EXPECT_EQ(show("Info", kTitle, MB_OK, c.owned ? program.button : 0), IDOK);
    }
}

TEST_F(MessageBoxTest, QuitDuringTheBoxEndsItAndStaysQueued) {
    // The quit is posted from a step, so it arrives in the box's own loop. That loop must end and
    // still leave WM_QUIT with its code 5 in the queue, or the program's main loop would never
    // learn that it should stop.
    script::step([] { PostQuitMessage(5); }, "quit");
    EXPECT_EQ(show("Info", kTitle, MB_OK), IDOK);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5);
}

TEST_F(MessageBoxTest, ABoxDestroyedFromOutsideEndsItsLoop) {
    // No button is pressed here, yet the answer is IDOK. A loop that went on waiting for a button
    // would run the script dry and leave the answer at -1.
    script::step([] { DestroyWindow(box()); }, "destroy the box");
    EXPECT_EQ(show("Info", kTitle, MB_OK), IDOK);
}

TEST_F(MessageBoxTest, OddTextsStillGiveAUsableBox) {
    const std::string longWord(3000, 'W');
    // These are no text, empty text, only prefix characters, one word of 3000 letters with no
    // space to break at, and only line breaks. The box must stay within the screen and keep its OK
    // button for each.
    const char* texts[] = {nullptr, "", "&&&", longWord.c_str(), "\r\n\r\n\r\n"};
    for (const char* text : texts) {
        script::check(
            [] {
                const HWND b = box();
                ASSERT_NE(b, 0);
                RECT r;
                GetWindowRect(b, &r);
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_LE(r.right, GetSystemMetrics(SM_CXSCREEN));
                EXPECT_LE(r.bottom, GetSystemMetrics(SM_CYSCREEN));
                EXPECT_NE(GetDlgItem(b, IDOK), 0);
            },
            "odd text");
        script::key(VK_RETURN);
        EXPECT_EQ(show(text, kTitle, MB_OK | MB_ICONQUESTION), IDOK);
    }
}

} // namespace
