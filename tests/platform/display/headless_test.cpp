// The headless backend: the virtual clock, input in time order, script steps
// run while the program waits, and a run that waits past its script ending in
// a clear failure instead of a hang.
#include "platform/display/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using display::Event;
using display::EventType;
using display::HeadlessBackend;

// The time is left unset; the test below expects the event to come back stamped with the moment it
// was due.
Event key(std::uint16_t vk) {
    Event e;
    e.type = EventType::KeyDown;
    e.virtualKey = vk;
    return e;
}

// B is injected first but due at t0 + 300, A at t0 + 100. After the wait of 50 the clock stands at
// t0 + 50; the wait of 100 could reach t0 + 150 but stops at t0 + 100, where A is due. The wait of
// -1 has no limit and goes on to B.
TEST(Headless, AnEventDueWithinTheTimeoutComesAndMovesTheClockToIt) {
    HeadlessBackend b;
    const std::uint32_t t0 = b.nowMs();
    b.inject(key('B'), 300);
    b.inject(key('A'), 100);
    EXPECT_FALSE(b.waitEvent(0)) << "nothing is due now";
    EXPECT_EQ(b.nowMs(), t0) << "a poll does not move the clock";
    EXPECT_FALSE(b.waitEvent(50));
    EXPECT_EQ(b.nowMs(), t0 + 50) << "the clock moved by the timeout";
    auto e = b.waitEvent(100);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->virtualKey, 'A') << "kept in time order";
    EXPECT_EQ(b.nowMs(), t0 + 100);
    e = b.waitEvent(-1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->virtualKey, 'B');
    EXPECT_EQ(e->timeMs, t0 + 300);
}

// The flag in the middle of a step marks it as one that a poll, a wait of 0, may run. The steps
// keep their order: once "check" has run, the plain step "input" is next and a second poll must
// leave it alone.
TEST(Headless, StepsRunWhileTheProgramWaitsPollsRunOnlyAtPollSteps) {
    HeadlessBackend b;
    std::vector<std::string> ran;
    b.addStep({[&] { ran.push_back("check"); }, true, "check"});
    b.addStep({[&] { ran.push_back("input"); }, false, "input"});
    b.addStep({[&] { b.inject(key('X')); }, false, "key"});
    EXPECT_FALSE(b.waitEvent(0)) << "an atPoll step ran, no input";
    EXPECT_EQ(ran, (std::vector<std::string>{"check"}));
    EXPECT_FALSE(b.waitEvent(0)) << "a plain step waits for a real wait";
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_FALSE(b.waitEvent(-1)) << "a step that queued nothing lets the program look first";
    EXPECT_EQ(ran.size(), 2u);
    // The last step injects its key while this wait is running, and the same call hands it out.
    const auto e = b.waitEvent(-1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->virtualKey, 'X');
    EXPECT_TRUE(b.scriptDone());
    EXPECT_FALSE(b.failed());
}

// The first wait uses up the only step. From then on a poll still returns nothing, but a wait with
// a timeout marks the run as failed, with the last step named in the message, and is answered by
// events that should make the program end.
TEST(Headless, WaitingPastTheScriptFailsClosesAndFinallyThrows) {
    HeadlessBackend b;
    const auto a = b.createSurface(0, 0, 10, 10);
    // This surface is never shown, so the Close event below has to name the other one.
    const auto hidden = b.createSurface(0, 0, 10, 10);
    b.showSurface(a, true);
    b.addStep({[] {}, false, "the last step"});
    EXPECT_FALSE(b.waitEvent(-1));
    EXPECT_FALSE(b.waitEvent(0)) << "polls after the end are fine";
    EXPECT_FALSE(b.failed());
    auto e = b.waitEvent(500);
    ASSERT_TRUE(e);
    EXPECT_TRUE(b.failed());
    EXPECT_NE(b.failure().find("after its script ended"), std::string::npos);
    EXPECT_NE(b.failure().find("the last step"), std::string::npos);
    EXPECT_EQ(e->type, EventType::Close);
    EXPECT_EQ(e->surface, a) << "only visible surfaces are closed";
    e = b.waitEvent(-1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, EventType::KeyDown);
    EXPECT_EQ(e->virtualKey, 0x1B);
    (void)hidden;
    // A program that ignores those events must not loop forever. The test leaves open how many
    // waits pass before the throw, as long as it comes within 100.
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i)
                b.waitEvent(-1);
        },
        display::ScriptExhausted);
}

TEST(Headless, SurfacesKeepWhatTheyShow) {
    HeadlessBackend b;
    const auto id = b.createSurface(5, 6, 2, 1);
    // The title holds a two-byte UTF-8 character, which has to come back byte for byte.
    b.setTitle(id, "T\xC3\xBC");
    const std::uint32_t px[2] = {0x123456, 0xABCDEF};
    b.present(id, 2, 1, px);
    // The move comes after the frame, so the checks below also show that moving a surface keeps
    // its pixels.
    b.moveSurface(id, 7, 8, 2, 1);
    const auto& s = b.surfaces().at(id);
    EXPECT_EQ(s.pixels, (std::vector<std::uint32_t>{0x123456, 0xABCDEF}));
    EXPECT_EQ(s.title, "T\xC3\xBC");
    EXPECT_EQ(s.x, 7);
    EXPECT_FALSE(s.visible);
    b.destroySurface(id);
    b.destroySurface(id); // twice, and unknown ids, are harmless
    b.present(999, 2, 1, px);
    EXPECT_TRUE(b.surfaces().empty());
}

// Pixels are numbered row by row in a frame 3 wide and 2 high, and a rectangle is x, y, width,
// height. The middle column is therefore index 1 and 4: after 10 is added to every pixel, only 12
// and 15 arrive.
TEST(Headless, OnlyTheChangedPartsAreTakenAfterTheFirstFrame) {
    HeadlessBackend b;
    const auto id = b.createSurface(0, 0, 3, 2);
    std::uint32_t px[6] = {1, 2, 3, 4, 5, 6};
    const display::SurfaceRect middle{1, 0, 1, 2};
    b.present(id, 3, 2, px, &middle, 1); // the first frame is taken whole
    EXPECT_EQ(b.surfaces().at(id).pixels, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    for (auto& p : px)
        p += 10;
    b.present(id, 3, 2, px, &middle, 1);
    EXPECT_EQ(b.surfaces().at(id).pixels, (std::vector<std::uint32_t>{1, 12, 3, 4, 15, 6}));
    // Parts are cut to the frame; an empty part and parts outside take nothing.
    const display::SurfaceRect parts[] = {{2, 1, 5, 5}, {-4, -4, 5, 5}, {0, 0, 0, 2}, {9, 9, 1, 1}};
    // The first part is cut to the pixel at column 2, row 1, giving 16, and the second to the one
    // at 0, 0, giving 11. The other two vanish, which leaves two changed parts.
    b.present(id, 3, 2, px, parts, 4);
    EXPECT_EQ(b.surfaces().at(id).pixels, (std::vector<std::uint32_t>{11, 12, 3, 4, 15, 16}));
    EXPECT_EQ(b.surfaces().at(id).lastChanged.size(), 2u);
    EXPECT_EQ(b.surfaces().at(id).presents, 3);
    // A frame of another size is taken whole.
    const std::uint32_t wide[4] = {7, 8, 9, 10};
    // The part is empty, yet all four pixels must arrive, because the size went from 3 x 2 to 4 x
    // 1.
    const display::SurfaceRect none{0, 0, 0, 0};
    b.present(id, 4, 1, wide, &none, 1);
    EXPECT_EQ(b.surfaces().at(id).pixels, (std::vector<std::uint32_t>{7, 8, 9, 10}));
}

// A null value stands for QOR_SCREEN not being set at all.
struct ScreenCase {
    const char* value;
    int width, height;
};

class HeadlessScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HeadlessScreen, SizeFromQorScreen) {
    const char* old = std::getenv("QOR_SCREEN");
    // The text is copied because the changes to the environment below may invalidate the pointer
    // from getenv.
    const std::string saved = old ? old : "";
    if (GetParam().value)
        setenv("QOR_SCREEN", GetParam().value, 1);
    else
        unsetenv("QOR_SCREEN");
    HeadlessBackend b;
    int w = 0, h = 0;
    b.screenSize(&w, &h);
    EXPECT_EQ(w, GetParam().width);
    EXPECT_EQ(h, GetParam().height);
    // The environment belongs to the whole process, so the old state is put back for later tests.
    // The checks above are EXPECTs, which do not return early and skip this.
    if (old)
        setenv("QOR_SCREEN", saved.c_str(), 1);
    else
        unsetenv("QOR_SCREEN");
}

// A value that is refused falls back as a whole: "99999x480" gives 640 x 480, not a trimmed width.
// The separator may be a capital X.
INSTANTIATE_TEST_SUITE_P(
    Values, HeadlessScreen,
    ::testing::Values(ScreenCase{nullptr, 640, 480}, ScreenCase{"800x600", 800, 600},
                      ScreenCase{"1024X768", 1024, 768}, ScreenCase{"huge", 640, 480},
                      ScreenCase{"10x10", 640, 480}, ScreenCase{"99999x480", 640, 480}));

} // namespace
