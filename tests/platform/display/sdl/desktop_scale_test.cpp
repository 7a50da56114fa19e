// The desktop backend opened through the settings, on SDL's dummy video
// driver: QOR_SCALE reaches the native windows and the screen size.
#include "fixture/fixture.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless.h"
#include "platform/display/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Env = fixture::ScopedEnv;

// The two settings are members, so they are made before SetUp and go after TearDown: the backend
// is both opened and replaced while they hold.
class DesktopScale : public ::testing::Test {
  protected:
    Env driver_{"SDL_VIDEODRIVER", "dummy"};
    Env display_{"QOR_DISPLAY", std::nullopt};
    void SetUp() override {
        // The offer has to come before openBackend, which refuses the desktop to a program that
        // has offered no backend for it.
        display::offerSdlBackend();
        display::installBackend(nullptr);
    }
    void TearDown() override {
        display::installBackend(std::make_unique<display::HeadlessBackend>());
    }
};

// Checks the factor in both directions: the screen size is divided by it and the native window
// multiplied. With 3, a surface of 100 x 50 becomes a window of 300 x 150.
TEST_F(DesktopScale, TheFactorGivenShowsEveryPixelAsASquare) {
    for (int n = 1; n <= 4; ++n) {
        Env scale("QOR_SCALE", std::to_string(n));
        // Each round starts without a backend, so the one opened below is made under this round's
        // QOR_SCALE.
        display::installBackend(nullptr);
        std::string why;
        ASSERT_TRUE(display::openBackend(&why)) << why;
        display::Backend& b = display::backend();
        EXPECT_STREQ(b.name(), "sdl");
        SDL_DisplayMode mode;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
        int w = 0, h = 0;
        b.screenSize(&w, &h);
        // Whole-number division: a rest smaller than the factor is dropped.
        EXPECT_EQ(w, mode.w / n);
        EXPECT_EQ(h, mode.h / n);

        const display::SurfaceId id = b.createSurface(5, 6, 100, 50);
        b.setTitle(id, "scaled");
        SDL_Window* native = nullptr;
        // The surface id is not taken to be SDL's window id, so the window is sought by its title.
        for (Uint32 i = 1; i < 512 && !native; ++i)
            if (SDL_Window* s = SDL_GetWindowFromID(i))
                if (SDL_strcmp(SDL_GetWindowTitle(s), "scaled") == 0) native = s;
        ASSERT_NE(native, nullptr);
        int nw = 0, nh = 0;
        SDL_GetWindowSize(native, &nw, &nh);
        EXPECT_EQ(nw, 100 * n);
        EXPECT_EQ(nh, 50 * n);
        b.destroySurface(id);
    }
}

// The dummy driver knows no DPI: auto stays at 1.
TEST_F(DesktopScale, AutoWithoutADpiIsOne) {
    Env scale("QOR_SCALE", "auto");
    std::string why;
    ASSERT_TRUE(display::openBackend(&why)) << why;
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    int w = 0, h = 0;
    display::backend().screenSize(&w, &h);
    // The desktop's size comes back undivided, which shows the factor 1.
    EXPECT_EQ(w, mode.w);
    EXPECT_EQ(h, mode.h);
}

} // namespace
