// Numbered windows: the 32-slot table, opening over an open number, closing,
// the class names and the fonts of the layer.
#include "platform/gdi/gdi.h"
#include "program/message_boxes.h"
#include "program/program_run.h"
#include "services/layer_state.h"
#include "services/program.h"
#include "services/windows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>

namespace {

// Exercises the table of numbered windows together with the window classes, fonts and texts that
// the layer hands to the window system. Each test resets a program run, does its work inside
// run.run and stores handles or texts in locals, which are compared after the run. Some tests
// depend on that order, since they check that windows and classes are gone once the program has
// ended. This struct holds the values that several of the tests carry out of their run.
struct Seen {
    std::vector<HWND> windows;
    HWND first = 0, firstControl = 0, second = 0;
    bool firstGone = false, controlGone = false, secondThere = false;
    HWND newControl = 1;
    std::string className, plainClass;
    WNDCLASS qw{}, qx{};
    BOOL qwFound = FALSE, qxFound = FALSE;
    HICON icon = 0;
    HINSTANCE instance = 0;
    bool stockStillUsable = false, ownFontDeleted = false;
};

TEST(WindowTable, ThirtyTwoSlotsEachWithItsOwnWindow) {
    testrun::ProgramRun run;
    run.reset();
    Seen seen;
    const int code = run.run([&] {
        // Uses every valid number, 0 to 31, at the same time, so the whole table is full before
        // the first window closes.
        for (int n = 0; n < 32; ++n)
            openWindow(n, 0, 0, 60, 40, "Fenster " + std::to_string(n), 0, 0, 0, "");
        for (int n = 0; n < 32; ++n)
            seen.windows.push_back(windowHandle(n));
        for (int n = 0; n < 32; ++n)
            closeWindow(n);
        // The number must answer 0 after closing; that the windows themselves were destroyed is
        // checked with the saved handles after the run.
        for (int n = 0; n < 32; ++n)
            EXPECT_EQ(windowHandle(n), 0) << n;
        closeWindow(5); // not open: nothing to destroy
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.windows.size(), 32u);
    // A set drops duplicates, so 32 entries mean that no two numbers shared a window. A single 0
    // would still count as an entry and is therefore excluded separately.
    const std::set<HWND> distinct(seen.windows.begin(), seen.windows.end());
    EXPECT_EQ(distinct.size(), 32u);
    EXPECT_EQ(distinct.count(HWND(0)), 0u);
    for (HWND h : seen.windows)
        EXPECT_FALSE(IsWindow(h));
}

TEST(WindowTable, OpeningAnOpenNumberClosesTheOldWindowAndItsControls) {
    testrun::ProgramRun run;
    run.reset();
    Seen seen;
    run.run([&] {
        setUnitMode(unitsPixels);
        openWindow(1, 0, 0, 200, 100, "Alt", 0, 0, 0, "");
        createControl("Knopf", 10, "BUTTON", 0x5001, 0, 5, 5, 60, 20);
        endControls();
        // The handles have to be saved before the second openWindow, because afterwards number 1
        // and control 10 are looked up in the new window.
        seen.first = windowHandle(1);
        seen.firstControl = controlHandle(1, 10);
        openWindow(1, 0, 0, 200, 100, "Neu", 0, 0, 0, "");
        seen.second = windowHandle(1);
        seen.firstGone = !IsWindow(seen.first);
        seen.controlGone = !IsWindow(seen.firstControl);
        seen.secondThere = IsWindow(seen.second) != FALSE;
        // Nothing was created in the new window, so id 10 must not lead to the old button. The
        // member starts at 1, so the expected 0 has to come from this call.
        seen.newControl = controlHandle(1, 10);
        // A missing control reads as unchecked, and so does a window number that is not open.
        EXPECT_EQ(getCheck(1, 10), 0);
        EXPECT_EQ(getCheck(7, 10), 0); // a window that is not open
        setCheck(7, 10, 1);            // nothing happens
    });
    EXPECT_NE(seen.first, 0);
    EXPECT_NE(seen.firstControl, 0);
    EXPECT_TRUE(seen.firstGone);
    EXPECT_TRUE(seen.controlGone);
    EXPECT_TRUE(seen.secondThere);
    EXPECT_EQ(seen.newControl, 0);
}

TEST(WindowTable, ClassNamesAreTheInstanceInHexFollowedByQwOrQx) {
    testrun::ProgramRun run;
    run.reset();
    Seen seen;
    run.run([&] {
        openWindow(1, 0, 0, 100, 60, "Klassen", 0, 0, 0, "");
        char name[64] = {};
        GetClassName(windowHandle(1), name, int(sizeof name));
        seen.className = name;
        seen.instance = programInstance();
        char expected[16];
        // Four hex digits with leading zeros and two letters make the six characters checked
        // below: an instance of 0x012E gives "012eQW".
        std::snprintf(expected, sizeof expected, "%04xQW", unsigned(seen.instance));
        seen.plainClass = expected;
        seen.qwFound = GetClassInfo(seen.instance, expected, &seen.qw);
        std::snprintf(expected, sizeof expected, "%04xQX", unsigned(seen.instance));
        seen.qxFound = GetClassInfo(seen.instance, expected, &seen.qx);
        // Loaded during the run, while the instance is in use, and later compared with the icon of
        // both classes.
        seen.icon = LoadIcon(seen.instance, "#1");
    });
    char expected[16];
    std::snprintf(expected, sizeof expected, "%04xQX", unsigned(seen.instance));
    // A window opened with style words of 0 gets the QX class.
    EXPECT_EQ(seen.className, expected);
    EXPECT_EQ(seen.className.size(), 6u);
    ASSERT_TRUE(seen.qwFound);
    ASSERT_TRUE(seen.qxFound);
    // The two styles differ in one bit, 0x0800.
    EXPECT_EQ(seen.qw.style, 0x002B);
    EXPECT_EQ(seen.qx.style, 0x082B);
    for (const WNDCLASS* wc : {&seen.qw, &seen.qx}) {
        EXPECT_EQ(wc->cbClsExtra, 30);
        EXPECT_EQ(wc->cbWndExtra, 30);
        EXPECT_EQ(wc->hCursor, 0);
        // A class may give a system colour instead of a brush; 1 is added so that colour number 0
        // is not taken for no brush.
        EXPECT_EQ(wc->hbrBackground, HBRUSH(COLOR_WINDOW + 1));
        EXPECT_NE(wc->hIcon, 0);
        EXPECT_EQ(wc->hIcon, seen.icon);
    }
    // The end of the program unregistered both.
    WNDCLASS after{};
    EXPECT_FALSE(GetClassInfo(seen.instance, seen.plainClass.c_str(), &after));
    EXPECT_FALSE(GetClassInfo(seen.instance, expected, &after));
}

TEST(WindowTable, DeleteFontBelow0x20DoesNothing) {
    testrun::ProgramRun run;
    run.reset();
    Seen seen;
    run.run([&] {
        const HDC dc = CreateCompatibleDC(0);
        const HGDIOBJ stock = GetStockObject(SYSTEM_FONT);
        // Stock-object numbers and other small values are never deleted.
        for (HFONT small : {HFONT(0), HFONT(SYSTEM_FONT), HFONT(0x1F)})
            deleteFont(small);
        // SelectObject returns the object selected before, or 0 on failure, so a result other than
        // 0 shows that the stock font survived the calls above.
        seen.stockStillUsable = SelectObject(dc, stock) != 0;
        const HFONT own = fontFromSpec("Courier, 12");
        // Leaves only the lambda when it fails. ownFontDeleted then stays false, so the checks
        // after the run fail too.
        ASSERT_GE(own, 0x20);
        deleteFont(own);
        // Selecting a deleted font fails with 0, which is the proof wanted here.
        seen.ownFontDeleted = SelectObject(dc, own) == 0;
        DeleteDC(dc);
    });
    EXPECT_TRUE(seen.stockStillUsable);
    EXPECT_TRUE(seen.ownFontDeleted);
}

TEST(WindowTable, TextsHandedToTheWindowSystemAreCutAt240) {
    testrun::ProgramRun run;
    run.reset();
    std::string title, controlText, boxText;
    testrun::BoxSeen box, longCaption;
    // The answers have to be arranged before the run, because messageBox waits inside it until the
    // box is closed. They are found by caption, so the second one matches only if 300 characters
    // were cut to exactly 240.
    testrun::answerBox("Titel", &box);
    testrun::answerBox(std::string(240, 'C'), &longCaption);
    run.run([&] {
        const std::string long300(300, 'x');
        setUnitMode(unitsPixels);
        // 300 characters in the title, the control and the box; each must arrive as its first 240.
        openWindow(1, 0, 0, 300, 100, std::string(300, 'T'), 0, 0, 0, "");
        createControlOfKind(long300, 10, 0, 0, 200, 20, 0, 0, ControlKind::LeftText);
        endControls();
        showWindowFocused(1);
        title = getText(windowHandle(1));
        controlText = getText(controlHandle(1, 10));
        messageBox(long300, "Titel", MB_OK);
        messageBox("kurz", std::string(300, 'C'), MB_OK);
    });
    EXPECT_EQ(title, std::string(240, 'T'));
    EXPECT_EQ(controlText, std::string(240, 'x'));
    EXPECT_TRUE(box.found);
    EXPECT_EQ(box.text, std::string(240, 'x'));
    EXPECT_TRUE(longCaption.found) << "the caption is cut at 240 as well";
    EXPECT_EQ(longCaption.text, "kurz");
}

TEST(WindowTable, ControlKindsGiveTheirClassAndDefaultStyle) {
    testrun::ProgramRun run;
    run.reset();
    struct KindCase {
        ControlKind kind;
        const char* className;
        DWORD style;
    };
    // The styles are the defaults of each kind alone, without the child and visible bits that are
    // added to all of them.
    static const KindCase cases[] = {
        {ControlKind::LeftText, "static", 0x00000000},
        {ControlKind::CenteredText, "static", 0x00000001},
        {ControlKind::RightText, "static", 0x00000002},
        {ControlKind::ScrollBar, "scrollbar", 0x00000000},
        {ControlKind::CheckBox, "button", 0x00010002},
        {ControlKind::PushButton, "button", 0x00010000},
        {ControlKind::DefaultPushButton, "button", 0x00010001},
        {ControlKind::EditText, "edit", 0x00010080},
        {ControlKind::GroupBox, "button", 0x00000007},
        {ControlKind::ListBox, "listbox", 0x00A00003},
        {ControlKind::RadioButton, "button", 0x00010004},
    };
    std::vector<std::pair<std::string, DWORD>> made;
    run.run([&] {
        setUnitMode(unitsPixels);
        openWindow(1, 0, 0, 400, 300, "Arten", 0, 0, 0, "");
        int id = 100;
        for (const KindCase& c : cases) {
            // Both style words are 0, so whatever the control has beyond the added bits comes from
            // its kind.
            const HWND h = createControlOfKind("A", id++, 0, 0, 50, 20, 0, 0, c.kind);
            char name[32] = {};
            GetClassName(h, name, int(sizeof name));
            std::string lower(name);
            // The class may be registered in another spelling, so the name is compared in lower
            // case. The cast keeps a negative char from reaching tolower, which is undefined for
            // it.
            for (char& ch : lower)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
            made.emplace_back(lower, DWORD(GetWindowLong(h, GWL_STYLE)));
        }
        endControls();
    });
    ASSERT_EQ(made.size(), std::size(cases));
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i].first, cases[i].className);
        // WS_CHILD | WS_VISIBLE are added to every style.
        // A list box shows its vertical bar only when it needs it.
        const DWORD bars = cases[i].className == std::string("listbox") ? 0x00300000 : 0;
        // For the list box the added bits and both scroll bar bits are removed before comparing:
        // 0x50A00003 becomes 0x00800003, the same as the table's 0x00A00003 without its bar bit.
        // For the other kinds only the added bits are removed.
        EXPECT_EQ(made[i].second & ~DWORD(0x50000000) & ~bars, cases[i].style & ~bars);
        // Both added bits have to be set, so the masked value is compared with the full mask and
        // not just with 0.
        EXPECT_EQ(made[i].second & 0x50000000, 0x50000000u);
    }
}

} // namespace
