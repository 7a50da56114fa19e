// The desktop backend on SDL's dummy video driver: windows, their pixels,
// input through SDL's queue, waiting, the clipboard, and refusing to start
// where there is no screen.
#include "fixture/fixture.h"
#include "platform/display/sdl/sdl_window_backend.h"

#include <SDL.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Env = fixture::ScopedEnv;

using display::Event;
using display::EventType;

// Written as 0x00RRGGBB with the top byte zero, the form rgbAt returns, so the two can be compared
// directly.
constexpr std::uint32_t kGrey = 0x00C0C0C0;

// The tests drive the backend through its interface and look at the result through SDL itself,
// whose windows and event queue are shared by the whole process. The driver setting is declared
// before the backend, so it is in force when the backend is made and outlives it.
class SdlWindowBackend : public ::testing::Test {
  protected:
    Env driver_{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<display::Backend> backend_;

    void SetUp() override {
        std::string error;
        backend_ = display::makeSdlWindowBackend(&error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // backend without checking it.
        ASSERT_TRUE(backend_) << error;
    }
    void TearDown() override { backend_.reset(); }

    // The SDL window of a surface, found by the title the test gave it.
    static SDL_Window* windowTitled(const char* title) {
        // Tries the ids 1 to 511 and takes the first window with the title; null means that none
        // has it, which is also how a test sees that a window is gone.
        for (Uint32 id = 1; id < 512; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id))
                if (std::strcmp(SDL_GetWindowTitle(w), title) == 0) return w;
        return nullptr;
    }

    display::SurfaceId shownSurface(const char* title, int width, int height) {
        const display::SurfaceId id = backend_->createSurface(10, 20, width, height);
        backend_->setTitle(id, title);
        backend_->showSurface(id, true);
        return id;
    }

    // Gives a reference into the window's own pixels, so a test can plant a mark as well as read.
    // The pitch is the length of a row in bytes, and a pixel is taken as 4 bytes: with a pitch of
    // 256, (50, 40) lies at 40 * 256 + 200 = 10440. Nothing checks the bounds. Do not keep the
    // reference over a resize, which makes SDL's window surface invalid.
    static std::uint32_t& pixelOf(SDL_Window* w, int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        return *reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) +
                                                 std::size_t(y) * std::size_t(s->pitch) +
                                                 std::size_t(x) * 4);
    }

    // Decodes the pixel by the surface's format, so the result is 0x00RRGGBB whatever the order of
    // the channels in memory.
    static std::uint32_t rgbAt(SDL_Window* w, int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(pixelOf(w, x, y), s->format, &r, &g, &b);
        return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }

    // SDL copies the event into its queue, so the local one may go. A failed ASSERT leaves only
    // this function; the calling test goes on, marked as failed.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

    // The event is cleared first, so the fields not set here, the scancode among them, are zero:
    // the backend has only the key symbol and the modifiers to go by.
    static SDL_Event key(bool down, SDL_Keycode sym, Uint16 mod, SDL_Window* w) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(w);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }

    static SDL_Event text(const char* utf8, SDL_Window* w) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(w);
        // One byte less than the buffer is copied into cleared memory, so the text always ends in
        // a zero; a longer one is cut.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        return e;
    }

    static SDL_Event windowEvent(Uint8 what, SDL_Window* w) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(w);
        e.window.event = what;
        return e;
    }

    // Besides collecting events, this gives the backend its turn to handle those it keeps to
    // itself, such as an exposure. A wait of 0 ends the loop when nothing is left, and the limit
    // of 100 keeps an endless stream from hanging the test.
    std::vector<Event> drain() {
        std::vector<Event> out;
        for (int i = 0; i < 100; ++i) {
            auto e = backend_->waitEvent(0);
            if (!e) break;
            out.push_back(*e);
        }
        return out;
    }
};

TEST_F(SdlWindowBackend, WindowsAreMadeHiddenAtTheSizeAskedForAndShownOnRequest) {
    EXPECT_STREQ(backend_->name(), "sdl");
    const display::SurfaceId id = backend_->createSurface(30, 40, 200, 100);
    ASSERT_NE(id, 0u);
    // The literal is split before the e because a hex escape takes in every hex digit that
    // follows: \x9F and e together would be read as one number too large for a char.
    backend_->setTitle(id, "Gr\xC3\xBC\xC3\x9F"
                           "e");
    SDL_Window* w = windowTitled("Gr\xC3\xBC\xC3\x9F"
                                 "e");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 100);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);

    backend_->showSurface(id, true);
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);
    backend_->moveSurface(id, 50, 60, 220, 110);
    SDL_GetWindowSize(w, &width, &height);
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_EQ(width, 220);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    backend_->showSurface(id, false);
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_HIDDEN);

    backend_->destroySurface(id);
    EXPECT_EQ(windowTitled("Gr\xC3\xBC\xC3\x9F"
                           "e"),
              nullptr);
    backend_->destroySurface(id); // a second time: nothing
    // An id whose surface is gone has to be passed over here too; the check is that the call
    // returns.
    backend_->showSurface(id, true);
}

// Tells what was drawn by changing a pixel behind the backend's back: as long as the mark is
// there, that spot was not painted again.
TEST_F(SdlWindowBackend, OnlyTheChangedPartOfAFrameIsDrawn) {
    constexpr int W = 64, H = 48;
    const display::SurfaceId id = shownSurface("frame", W, H);
    SDL_Window* w = windowTitled("frame");
    ASSERT_NE(w, nullptr);
    std::vector<std::uint32_t> frame(std::size_t(W) * H, kGrey);
    backend_->present(id, W, H, frame.data());
    EXPECT_EQ(rgbAt(w, 0, 0), kGrey);
    EXPECT_EQ(rgbAt(w, W - 1, H - 1), kGrey);

    // A mark the backend did not draw survives frames that do not touch it.
    pixelOf(w, 1, 1) = 0;
    // The same pixels a second time must cause no drawing, so the black mark at (1, 1) stays.
    backend_->present(id, W, H, frame.data());
    EXPECT_EQ(rgbAt(w, 1, 1), 0u) << "an unchanged frame was drawn again";
    // Only the pixel at x 50, y 40 differs now, index 40 * 64 + 50 = 2610, far from the mark.
    frame[std::size_t(40) * W + 50] = 0x00000080;
    backend_->present(id, W, H, frame.data());
    EXPECT_EQ(rgbAt(w, 50, 40), 0x000080u);
    EXPECT_EQ(rgbAt(w, 1, 1), 0u) << "more than the changed part was drawn";

    // Exposure draws the whole last frame again.
    push(windowEvent(SDL_WINDOWEVENT_EXPOSED, w));
    // The exposure is dealt with inside waitEvent and not handed to the program, so the list is
    // empty although the window was painted again.
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(rgbAt(w, 1, 1), kGrey);
    EXPECT_EQ(rgbAt(w, 50, 40), 0x000080u);
}

// Where the window's surface is a texture (Wayland), each update of it is a
// whole render and swap: the parts of one frame go to the screen together.
// SDL's dummy driver saves a picture per update where it is asked to.
TEST_F(SdlWindowBackend, TheChangedPartsOfAFrameAreOneUpdate) {
    constexpr int W = 64, H = 48;
    const display::SurfaceId id = shownSurface("parts", W, H);
    SDL_Window* w = windowTitled("parts");
    ASSERT_NE(w, nullptr);
    std::vector<std::uint32_t> frame(std::size_t(W) * H, kGrey);
    backend_->present(id, W, H, frame.data());

    // The dummy driver writes its pictures into the working directory, so the test moves to an
    // empty one where they can be counted.
    const fixture::TempDir dir;
    char saved[4096] = {};
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // Counts all pictures saved so far, not those since the last call. The 10 is the length of
    // "SDL_window".
    const auto updates = [&] {
        int n = 0;
        if (DIR* d = ::opendir(".")) {
            while (const dirent* e = ::readdir(d))
                n += std::strncmp(e->d_name, "SDL_window", 10) == 0;
            ::closedir(d);
        }
        return n;
    };
    {
        // Set only after the first full frame, which must not be counted, and only for this block.
        const Env save{"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"};
        frame[std::size_t(2) * W + 3] = 0x00FF0000;
        frame[std::size_t(20) * W + 30] = 0x0000FF00;
        frame[std::size_t(45) * W + 60] = 0x000000FF;
        // Each rectangle is x, y, width, height and holds one changed pixel: (30, 20), for one,
        // lies in 24 to 39 by 16 to 23.
        const display::SurfaceRect parts[] = {{0, 0, 8, 8}, {24, 16, 16, 8}, {56, 40, 8, 8}};
        backend_->present(id, W, H, frame.data(), parts, 3);
        EXPECT_EQ(updates(), 1);
        backend_->present(id, W, H, frame.data(), parts, 3); // nothing changed
        // Still 1 in total: the parts were named again, but their pixels are the same, so no
        // update may follow.
        EXPECT_EQ(updates(), 1);
    }
    // The working directory belongs to the whole process, so it is put back for the tests that
    // come after.
    ASSERT_EQ(::chdir(saved), 0);
    EXPECT_EQ(rgbAt(w, 3, 2), 0xFF0000u);
    EXPECT_EQ(rgbAt(w, 30, 20), 0x00FF00u);
    EXPECT_EQ(rgbAt(w, 60, 45), 0x0000FFu);
    EXPECT_EQ(rgbAt(w, 10, 10), kGrey);
}

TEST_F(SdlWindowBackend, AFrameGivenWhileHiddenIsShownWithTheWindow) {
    constexpr int W = 16, H = 8;
    const display::SurfaceId id = backend_->createSurface(0, 0, W, H);
    backend_->setTitle(id, "later");
    SDL_Window* w = windowTitled("later");
    ASSERT_NE(w, nullptr);
    std::vector<std::uint32_t> frame(std::size_t(W) * H, 0x00FF0000);
    backend_->present(id, W, H, frame.data());
    // No frame is given after this, so the red found below must come from the one presented while
    // the window was hidden.
    backend_->showSurface(id, true);
    EXPECT_EQ(rgbAt(w, 3, 3), 0xFF0000u);
}

// SDL sends both a key and a text for Alt+D. The text has to be dropped, or the letter would be
// typed as well as used as a command; the x after Alt is released shows that typing works again.
TEST_F(SdlWindowBackend, AltLetterReachesTheProgramOnlyAsAKey) {
    shownSurface("keys", 20, 20);
    SDL_Window* w = windowTitled("keys");
    ASSERT_NE(w, nullptr);
    // Showing the window may have queued events of its own; they are cleared so that only the
    // pushed ones are looked at.
    drain();
    push(key(true, SDLK_LALT, KMOD_LALT, w));
    push(key(true, SDLK_d, KMOD_LALT, w));
    push(text("d", w));
    push(key(false, SDLK_d, KMOD_LALT, w));
    push(key(false, SDLK_LALT, 0, w));
    push(key(true, SDLK_x, 0, w));
    push(text("x", w));
    const std::vector<Event> out = drain();
    std::string typed;
    int altD = 0;
    for (const Event& e : out) {
        if (e.type == EventType::Text) typed += e.text;
        // The virtual key is the capital D although SDL's symbol is the small d.
        if (e.type == EventType::KeyDown && e.virtualKey == 'D' && e.alt) ++altD;
    }
    EXPECT_EQ(typed, "x");
    EXPECT_EQ(altD, 1);
}

// The right Alt key must not count as Alt here: the key comes without the alt flag and its text is
// kept, the opposite of the left Alt above.
TEST_F(SdlWindowBackend, AltGrCharactersAreTyped) {
    shownSurface("altgr", 20, 20);
    SDL_Window* w = windowTitled("altgr");
    ASSERT_NE(w, nullptr);
    drain();
    push(key(true, SDLK_q, KMOD_RALT, w));
    push(text("@", w));
    const std::vector<Event> out = drain();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, EventType::KeyDown);
    EXPECT_FALSE(out[0].alt);
    EXPECT_EQ(out[1].type, EventType::Text);
    EXPECT_EQ(out[1].text, "@");
}

// SDL names the window by its own id; the event must carry the surface id that createSurface gave.
TEST_F(SdlWindowBackend, TheCloseBoxOfAWindowIsACloseEvent) {
    const display::SurfaceId id = shownSurface("close", 20, 20);
    SDL_Window* w = windowTitled("close");
    ASSERT_NE(w, nullptr);
    drain();
    push(windowEvent(SDL_WINDOWEVENT_CLOSE, w));
    const std::vector<Event> out = drain();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, EventType::Close);
    EXPECT_EQ(out[0].surface, id);
}

TEST_F(SdlWindowBackend, AWaitEndsWhenItsTimeIsUp) {
    drain();
    const Uint32 start = SDL_GetTicks();
    EXPECT_FALSE(backend_->waitEvent(60));
    const Uint32 waited = SDL_GetTicks() - start;
    // The lower bound is 5 ms short of the 60 asked for, to allow for the coarse clock; the upper
    // one is wide, for a busy machine.
    EXPECT_GE(waited, 55u);
    EXPECT_LT(waited, 2000u);
    // An event of no interest does not end the wait early.
    SDL_Event user;
    std::memset(&user, 0, sizeof user);
    user.type = SDL_USEREVENT;
    push(user);
    const Uint32 again = SDL_GetTicks();
    // The user event is already queued when this wait begins, so the backend has to take it, drop
    // it and wait out the rest of the time.
    EXPECT_FALSE(backend_->waitEvent(60));
    EXPECT_GE(SDL_GetTicks() - again, 55u);
    EXPECT_FALSE(backend_->waitEvent(0));
}

TEST_F(SdlWindowBackend, TheClipboardKeepsTextAsGiven) {
    backend_->setClipboardText("zwei\nZeilen \xC3\xA4");
    // The "?" stands for no text at all, so an empty clipboard text, as below, is told apart from
    // a missing one.
    EXPECT_EQ(backend_->clipboardText().value_or("?"), "zwei\nZeilen \xC3\xA4");
    backend_->setClipboardText("");
    EXPECT_EQ(backend_->clipboardText().value_or("?"), "");
}

TEST_F(SdlWindowBackend, TheScreenIsTheDesktops) {
    int w = 0, h = 0;
    backend_->screenSize(&w, &h);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(w, mode.w);
    EXPECT_EQ(h, mode.h);
}

// There is nothing to compare: the test passes when each call returns, among them an icon of size
// 0 without pixels and an id that was never given out.
TEST_F(SdlWindowBackend, CursorsAndIconsNeedNoScreenToBeAskedFor) {
    const display::SurfaceId id = shownSurface("icon", 20, 20);
    std::vector<std::uint32_t> icon(32 * 32, 0xFFFF0000);
    backend_->setIcon(id, 32, 32, icon.data());
    backend_->setIcon(id, 0, 0, nullptr);
    backend_->setCursor(display::CursorShape::IBeam);
    backend_->setCursor(display::CursorShape::Arrow);
    backend_->raiseSurface(id);
    backend_->minimizeSurface(id);
    backend_->raiseSurface(999);
    SUCCEED();
}

// Not on the fixture, which sets the dummy driver and expects a start that works. The driver
// variable must be unset too, since the dummy driver starts without any display.
TEST(SdlWindowBackendStart, NoScreenNoBackend) {
    Env driver("SDL_VIDEODRIVER", std::nullopt);
    Env x("DISPLAY", std::nullopt);
    Env wayland("WAYLAND_DISPLAY", std::nullopt);
    std::string error;
    EXPECT_EQ(display::makeSdlWindowBackend(&error), nullptr);
    EXPECT_EQ(error, "neither DISPLAY nor WAYLAND_DISPLAY is set (video drivers tried: none; "
                     "DISPLAY not set, WAYLAND_DISPLAY not set)");
}

TEST(SdlWindowBackendStart, ADisplayWithoutAServerNoBackend) {
    Env driver("SDL_VIDEODRIVER", std::nullopt);
    Env x("DISPLAY", ":1379");
    Env wayland("WAYLAND_DISPLAY", std::nullopt);
    std::string error;
    EXPECT_EQ(display::makeSdlWindowBackend(&error), nullptr);
    // Only the display's name is looked for, as the rest of the message depends on what SDL tried
    // and reported.
    EXPECT_NE(error.find("DISPLAY=:1379"), std::string::npos) << error;
}

} // namespace
