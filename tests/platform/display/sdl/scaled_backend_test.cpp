// The scaled view of a backend, over a headless one: sizes and positions out
// multiplied, in divided; frames enlarged without smoothing, only where they
// changed.
#include "platform/display/headless/headless.h"
#include "platform/display/sdl/scaled_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using display::Event;
using display::EventType;
using display::HeadlessBackend;

// Runs the scaling wrapper with a factor of 3 over a headless backend and looks at both ends.
// Calls made on scaled_ are checked in the surface state that shown() reads from the headless
// backend; events travel the other way, put in with headless_->inject() and taken out with
// scaled_->waitEvent(). The id the wrapper returns is used as it is to look up the headless
// surface, so both sides must share the same ids.
class ScaledBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        auto inner = std::make_unique<HeadlessBackend>();
        // The pointer has to be taken before the move, which leaves inner empty. The wrapper then
        // owns the backend, so headless_ may be used only while scaled_ lives.
        headless_ = inner.get();
        scaled_ = display::makeScaledBackend(std::move(inner), 3);
    }
    const HeadlessBackend::SurfaceState& shown(display::SurfaceId id) {
        return headless_->surfaces().at(id);
    }

    HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<display::Backend> scaled_;
};

TEST_F(ScaledBackend, AFactorOfOneIsTheBackendItself) {
    auto inner = std::make_unique<HeadlessBackend>();
    display::Backend* raw = inner.get();
    // The same address proves that no wrapper is put in between, so a factor of 1 costs nothing
    // per call.
    EXPECT_EQ(display::makeScaledBackend(std::move(inner), 1).get(), raw);
}

TEST_F(ScaledBackend, SizesAndPositionsGoOutMultipliedAndTheScreenComesBackDivided) {
    const display::SurfaceId id = scaled_->createSurface(10, 20, 100, 50);
    EXPECT_EQ(shown(id).x, 30);
    EXPECT_EQ(shown(id).y, 60);
    EXPECT_EQ(shown(id).width, 300);
    EXPECT_EQ(shown(id).height, 150);
    scaled_->moveSurface(id, -4, 5, 7, 8);
    EXPECT_EQ(shown(id).x, -12);
    EXPECT_EQ(shown(id).y, 15);
    EXPECT_EQ(shown(id).width, 21);
    EXPECT_EQ(shown(id).height, 24);
    int w = 0, h = 0;
    scaled_->screenSize(&w, &h); // 640 x 480 headless
    // 640 / 3 is rounded down to 213, so a window of the full reported width takes 639 real pixels
    // and still fits. 480 / 3 is exactly 160.
    EXPECT_EQ(w, 213);
    EXPECT_EQ(h, 160);
    EXPECT_STREQ(scaled_->name(), "headless");
}

TEST_F(ScaledBackend, EveryPixelBecomesASquareOfTheSameColour) {
    const display::SurfaceId id = scaled_->createSurface(0, 0, 2, 2);
    const std::vector<std::uint32_t> frame = {1, 2, 3, 4};
    scaled_->present(id, 2, 2, frame.data());
    const std::vector<std::uint32_t> expected = {
        1, 1, 1, 2, 2, 2, //
        1, 1, 1, 2, 2, 2, //
        1, 1, 1, 2, 2, 2, //
        3, 3, 3, 4, 4, 4, //
        3, 3, 3, 4, 4, 4, //
        3, 3, 3, 4, 4, 4,
    };
    EXPECT_EQ(shown(id).pixels, expected);

    std::vector<std::uint32_t> icon = {0xFF000001, 0x00000000, 0xFF000002, 0xFF000003};
    scaled_->setIcon(id, 2, 2, icon.data());
    EXPECT_EQ(shown(id).iconWidth, 6);
    EXPECT_EQ(shown(id).iconHeight, 6);
    // The enlarged icon is 6 wide. Index 0 lies in the square of the first pixel, index 3 starts
    // the square of the transparent second one, and 6 * 5 + 5 = 35 is the last pixel of the
    // fourth. The alpha byte must come through with the colour.
    EXPECT_EQ(shown(id).icon[0], 0xFF000001u);
    EXPECT_EQ(shown(id).icon[3], 0u);
    EXPECT_EQ(shown(id).icon[6 * 5 + 5], 0xFF000003u);
}

TEST_F(ScaledBackend, OnlyChangedFramesAreHandedOnAndTheyHoldTheOldPartsToo) {
    const display::SurfaceId id = scaled_->createSurface(0, 0, 4, 3);
    std::vector<std::uint32_t> frame(12, 7);
    scaled_->present(id, 4, 3, frame.data());
    scaled_->present(id, 4, 3, frame.data());
    // The second, identical frame must stop in the wrapper, so the headless backend has seen one
    // present and not two.
    EXPECT_EQ(shown(id).presents, 1);
    frame[4 * 1 + 2] = 9; // x 2, y 1
    scaled_->present(id, 4, 3, frame.data());
    EXPECT_EQ(shown(id).presents, 2);
    const std::vector<std::uint32_t>& big = shown(id).pixels;
    ASSERT_EQ(big.size(), 12u * 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) {
            // The changed pixel 2,1 becomes columns 6 to 8 and rows 3 to 5. All other pixels must
            // still hold 7, because the enlarged frame handed on has to be complete and not just
            // the changed square.
            const bool changed = x / 3 == 2 && y / 3 == 1;
            EXPECT_EQ(big[std::size_t(y) * 12 + std::size_t(x)], changed ? 9u : 7u)
                << x << "," << y;
        }
    // Another size starts the frame afresh.
    const std::vector<std::uint32_t> small = {5};
    // One pixel becomes 3 x 3 = 9, with nothing left of the 12 x 9 frame before it.
    scaled_->present(id, 1, 1, small.data());
    EXPECT_EQ(shown(id).pixels, std::vector<std::uint32_t>(9, 5));
}

TEST_F(ScaledBackend, EventPositionsComeBackInTheProgramsPixels) {
    // Positions are divided rounding down, not towards zero as C++ division does: -1 gives -1 and
    // -4 gives -2. Otherwise a point just left of or above the window would land on pixel 0 and
    // seem to be inside. On the positive side 2 gives 0, 3 gives 1 and 301 gives 100.
    struct Case {
        EventType type;
        int x, y;
        int expectedX, expectedY;
    } cases[] = {
        {EventType::MouseDown, 0, 0, 0, 0},     {EventType::MouseDown, 2, 2, 0, 0},
        {EventType::MouseUp, 3, 5, 1, 1},       {EventType::MouseMove, 301, 149, 100, 49},
        {EventType::MouseMove, -1, -3, -1, -1}, {EventType::MouseMove, -4, -6, -2, -2},
        {EventType::Wheel, 30, 31, 10, 10},     {EventType::Moved, 90, 33, 30, 11},
    };
    for (const Case& c : cases) {
        Event e;
        e.type = c.type;
        e.surface = 1;
        e.x = c.x;
        e.y = c.y;
        headless_->inject(e);
        const std::optional<Event> got = scaled_->waitEvent(0);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->type, c.type);
        EXPECT_EQ(got->x, c.expectedX) << c.x;
        EXPECT_EQ(got->y, c.expectedY) << c.y;
    }
}

TEST_F(ScaledBackend, OnlyWhatChangedInsideTheGivenPartsIsHandedOnEnlarged) {
    const display::SurfaceId id = scaled_->createSurface(0, 0, 4, 3);
    std::vector<std::uint32_t> frame(12, 7);
    scaled_->present(id, 4, 3, frame.data());
    frame[0] = 8;         // x 0, y 0: outside the part given, not looked at
    frame[4 * 2 + 3] = 9; // x 3, y 2: inside it
    // Covers columns 2 and 3 of rows 1 and 2, in the program's pixels. The one change in it, at
    // 3,2, is handed on as a 3 x 3 square at 9,6, smaller than the part itself.
    const display::SurfaceRect part{2, 1, 2, 2};
    scaled_->present(id, 4, 3, frame.data(), &part, 1);
    ASSERT_EQ(shown(id).lastChanged.size(), 1u);
    const display::SurfaceRect taken = shown(id).lastChanged[0];
    EXPECT_EQ(taken.x, 9);
    EXPECT_EQ(taken.y, 6);
    EXPECT_EQ(taken.width, 3);
    EXPECT_EQ(taken.height, 3);
    const std::vector<std::uint32_t>& big = shown(id).pixels;
    // The enlarged frame keeps the old 7 here although the program's frame now holds 8. A caller
    // that names parts must therefore name all that it changed, or the rest stays stale.
    EXPECT_EQ(big[0], 7u);
    EXPECT_EQ(big[std::size_t(8) * 12 + 11], 9u);
}

} // namespace
