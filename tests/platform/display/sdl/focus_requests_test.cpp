// Focus reports made before the server reached the latest focus request are
// out of date; the report of the window asked for, or time, ends the wait.
#include "platform/display/sdl/focus_requests.h"

#include <gtest/gtest.h>

namespace {

SDL_Window* window(int n) {
    return reinterpret_cast<SDL_Window*>(static_cast<std::uintptr_t>(0x1000 * n));
}

TEST(FocusRequests, ReportsBeforeTheLatestRequestAreOutOfDate) {
    display::FocusRequests f;
    EXPECT_TRUE(f.current(window(1), 10)) << "nothing asked for: every report counts";
    f.asked(window(1), 100); // the viewer, shown
    f.asked(window(2), 120); // the message box over it
    EXPECT_FALSE(f.current(window(1), 130)) << "the viewer's report comes after the box was asked";
    EXPECT_TRUE(f.current(window(2), 140));
    EXPECT_TRUE(f.current(window(1), 150))
        << "answered: a later report of the viewer is the user's";
}

TEST(FocusRequests, ARequestNotAnsweredInTimeOrForAWindowGoneStopsHoldingReportsBack) {
    display::FocusRequests f;
    f.asked(window(2), 1000);
    EXPECT_FALSE(f.current(window(1), 1400));
    EXPECT_TRUE(f.current(window(1), 1600)) << "half a second on, the focus was moved by others";
    f.asked(window(2), 2000);
    f.forget(window(3));
    EXPECT_FALSE(f.current(window(1), 2010)) << "another window went: still waiting";
    f.forget(window(2));
    EXPECT_TRUE(f.current(window(1), 2020));
}

} // namespace
