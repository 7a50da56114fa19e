// The caret blinks in what is shown, timed by the waits of GetMessage, with
// no message reaching the program; hiding stops it, and it goes with its window.
#include "core_recorder.h"

#include "platform/user/testing.h"

#include <gtest/gtest.h>

namespace {

class CoreCaret : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::freshPlatform();
        top = coretest::makeTop("Caret", WS_POPUP, 200, 100);
        field = coretest::makeChild(top, 1, 20, 20, 100, 30);
        ShowWindow(top, SW_SHOW);
        user::flushPaints();
    }

    // The presented colour at a client point of the field (0x00RRGGBB).
    std::uint32_t shownAt(int x, int y) {
        const auto& s = script::backend().surfaces().at(user::surfaceOf(top));
        return s.pixels[std::size_t(20 + y) * std::size_t(s.width) + std::size_t(20 + x)];
    }

    // Something for the program to wait for, after `ms` of virtual time; no window gets it.
    static void nothingAfter(std::uint32_t ms) {
        script::step(
            [ms] {
                display::Event e;
                e.type = display::EventType::MouseMove;
                e.surface = 0;
                script::backend().inject(e, ms);
            },
            "wait for " + std::to_string(ms) + " ms");
    }

    HWND top = 0, field = 0;
};

TEST_F(CoreCaret, BlinksWithoutAnyMessageReachingTheProgram) {
    SetCaretBlinkTime(500);
    ASSERT_TRUE(CreateCaret(field, 0, 2, 12));
    SetCaretPos(5, 4);
    ShowCaret(field);
    coretest::clearLog();
    std::vector<std::uint32_t> seen;
    auto look = [&] { seen.push_back(shownAt(5, 4)); };
    script::check(look, "shown at once");
    nothingAfter(700); // one blink: off at 500
    script::check(look, "after 700 ms");
    nothingAfter(500); // on again at 1000
    script::check(look, "after 1200 ms");
    script::step([] { PostQuitMessage(0); }, "quit");
    script::run([this] { script::messageLoop(top); });
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0x000000u, 0xFFFFFFu, 0x000000u}));
    EXPECT_EQ(shownAt(7, 4), 0xFFFFFFu) << "two pixels wide";
    EXPECT_TRUE(coretest::log().empty()) << "no message for the blinking";
    EXPECT_EQ(user::windowPixels(top)->at(20 + 5, 20 + 4), 0x000000u)
        << "the pixels read show the caret as shown";
}

TEST_F(CoreCaret, AMovedCaretIsPresentedAtItsOldAndNewPlaceAlone) {
    ASSERT_TRUE(CreateCaret(field, 0, 2, 12));
    SetCaretPos(5, 4);
    ShowCaret(field);
    user::flushPaints();
    ASSERT_EQ(shownAt(5, 4), 0x000000u);
    SetCaretPos(30, 4);
    user::flushPaints();
    EXPECT_EQ(shownAt(5, 4), 0xFFFFFFu) << "taken away where it was";
    EXPECT_EQ(shownAt(30, 4), 0x000000u);
    const auto& s = script::backend().surfaces().at(user::surfaceOf(top));
    ASSERT_EQ(s.lastChanged.size(), 2u);
    for (const display::SurfaceRect& part : s.lastChanged) {
        EXPECT_EQ(part.width, 2);
        EXPECT_EQ(part.height, 12);
    }
    EXPECT_EQ(user::windowPixels(top)->at(20 + 30, 20 + 4), 0x000000u);
    EXPECT_EQ(user::windowPixels(top)->at(20 + 5, 20 + 4), 0xFFFFFFu);
}

TEST_F(CoreCaret, HideCountsAndTheCaretGoesWithItsWindow) {
    EXPECT_EQ(GetCaretBlinkTime(), 500u);
    CreateCaret(field, 0, 2, 12);
    ShowCaret(field);
    HideCaret(field);
    HideCaret(field);
    ShowCaret(field);
    EXPECT_EQ(user::windowPixels(top)->at(20, 20), 0xFFFFFFu) << "still hidden once";
    ShowCaret(field);
    EXPECT_EQ(user::windowPixels(top)->at(20, 20), 0x000000u);
    POINT p;
    SetCaretPos(8, 9);
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 9);
    DestroyWindow(field);
    EXPECT_EQ(user::windowPixels(top)->at(28, 29), 0xFFFFFFu);
    ShowCaret(0); // nothing left to show
    DestroyCaret();
}

} // namespace
