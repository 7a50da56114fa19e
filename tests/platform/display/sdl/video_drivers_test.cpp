// Which SDL video drivers the desktop backend tries, and what its failure says.
#include "platform/display/sdl/video_drivers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Variables with every Wayland socket present unless `sockets` says otherwise.
display::DisplayVariables vars(const char* sdl, const char* x, const char* wayland,
                               const char* runtime = "/run/user/7", bool sockets = true) {
    display::DisplayVariables v{sdl, x, wayland, runtime, {}};
    // Captured by value, as the function outlives this call. The path is ignored: one answer
    // stands for every socket a case may ask about.
    v.socketExists = [sockets](const std::string&) { return sockets; };
    return v;
}

// An empty variable counts as an unset one: empty strings for both displays give the same refusal
// as two nulls. With both displays present, x11 comes before wayland in the list.
TEST(VideoDrivers, OnlyDriversWithAScreen) {
    struct Case {
        const char* sdl;
        const char* display;
        const char* wayland;
        const char* drivers;
        // True when the choice must carry a reason for refusing. An empty driver list alone does
        // not mean that: with SDL_VIDEODRIVER=dummy the list is empty and no reason is given
        // either.
        bool noDisplay;
    };
    const Case cases[] = {
        {nullptr, ":0", nullptr, "x11", false},
        {nullptr, nullptr, "wayland-0", "wayland", false},
        {nullptr, ":1", "wayland-0", "x11,wayland", false},
        {"", ":1", "", "x11", false},
        // Nothing to show a window on: SDL's screenless drivers are not tried.
        {nullptr, nullptr, nullptr, "", true},
        {"", "", "", "", true},
        // The user's own choice stands, also a screenless one.
        {"dummy", nullptr, nullptr, "", false},
        {"KMSDRM", ":0", nullptr, "", false},
    };
    for (const Case& c : cases) {
        const display::VideoDriverChoice got =
            display::chooseVideoDrivers(vars(c.sdl, c.display, c.wayland));
        // A dash marks an unset variable, so that a failing row with null can be told from one
        // with an empty string.
        SCOPED_TRACE(testing::Message() << "SDL_VIDEODRIVER " << (c.sdl ? c.sdl : "-")
                                        << " DISPLAY " << (c.display ? c.display : "-"));
        EXPECT_EQ(got.drivers, c.drivers);
        EXPECT_EQ(!got.noDisplay.empty(), c.noDisplay);
    }
}

// A Wayland display whose socket is not there is not handed to SDL: its client
// library would print lines of its own, and it could not connect anyway.
TEST(VideoDrivers, AWaylandDisplayWithoutItsSocketIsNotTried) {
    struct Case {
        display::DisplayVariables v;
        const char* drivers;
        const char* noDisplay;
    };
    std::string seen;
    // Built by hand because vars() would install a probe that forgets the path it was asked about.
    display::DisplayVariables probing{nullptr, nullptr, "wayland-3", "/run/user/7", {}};
    // The reference survives the copy of probing into the table below, so the call made through
    // that copy still fills seen.
    probing.socketExists = [&seen](const std::string& p) {
        seen = p;
        return false;
    };
    // A relative display name is joined to the runtime directory: wayland-9 under /run/user/7
    // gives /run/user/7/wayland-9. An absolute one is the path itself and needs no directory. The
    // two rows for wayland-0 without XDG_RUNTIME_DIR have sockets set to true, so their refusal
    // comes from the missing directory and not from the probe. With DISPLAY also set, x11 stays in
    // the list and the reason is kept beside it.
    const Case cases[] = {
        {vars(nullptr, nullptr, "wayland-9", "/run/user/7", false), "",
         "no Wayland socket /run/user/7/wayland-9"},
        {vars(nullptr, ":1", "wayland-9", "/run/user/7", false), "x11",
         "no Wayland socket /run/user/7/wayland-9"},
        {vars(nullptr, nullptr, "/tmp/w.sock", nullptr, false), "",
         "no Wayland socket /tmp/w.sock"},
        {vars(nullptr, nullptr, "/tmp/w.sock", nullptr, true), "wayland", ""},
        {vars(nullptr, nullptr, "wayland-0", nullptr, true), "",
         "no Wayland socket for wayland-0, as XDG_RUNTIME_DIR is not set"},
        {vars(nullptr, nullptr, "wayland-0", "", true), "",
         "no Wayland socket for wayland-0, as XDG_RUNTIME_DIR is not set"},
        {probing, "", "no Wayland socket /run/user/7/wayland-3"},
        // The user's choice of Wayland alone: its socket, by default wayland-0.
        {vars("wayland", nullptr, nullptr, "/r", false), "", "no Wayland socket /r/wayland-0"},
        {vars("wayland", ":1", "w-1", "/r", false), "", "no Wayland socket /r/w-1"},
        {vars("wayland", nullptr, nullptr, "/r", true), "", ""},
    };
    for (const Case& c : cases) {
        const display::VideoDriverChoice got = display::chooseVideoDrivers(c.v);
        SCOPED_TRACE(c.v.waylandDisplay);
        EXPECT_EQ(got.drivers, c.drivers);
        EXPECT_EQ(got.noDisplay, c.noDisplay);
        // tried keeps wayland even where drivers has dropped it, as in the row that is left with
        // x11 alone, so that the failure can still name it.
        EXPECT_NE(got.tried.find("wayland"), std::string::npos);
    }
    EXPECT_EQ(seen, "/run/user/7/wayland-3");
}

// chooseVideoDrivers fills where and noDisplay; displayFailure joins them with the error text
// passed in. The reasons come first, then in brackets the drivers tried and the variables they
// were chosen from.
TEST(VideoDrivers, TheFailureNamesWhatWasTried) {
    using display::chooseVideoDrivers;
    using display::displayFailure;
    // Both display variables are named even when unset, while an unset SDL_VIDEODRIVER is left
    // out.
    EXPECT_EQ(chooseVideoDrivers(vars(nullptr, ":7", nullptr)).where,
              "DISPLAY=:7, WAYLAND_DISPLAY not set");
    EXPECT_EQ(chooseVideoDrivers(vars("x11", ":7", "w")).where,
              "DISPLAY=:7, WAYLAND_DISPLAY=w, SDL_VIDEODRIVER=x11");
    EXPECT_EQ(chooseVideoDrivers(vars(nullptr, nullptr, nullptr)).noDisplay,
              "neither DISPLAY nor WAYLAND_DISPLAY is set");

    // Without an error text the recorded reason leads the line, and an empty list of drivers reads
    // as none.
    EXPECT_EQ(displayFailure(chooseVideoDrivers(vars(nullptr, nullptr, nullptr)), ""),
              "neither DISPLAY nor WAYLAND_DISPLAY is set (video drivers tried: none; DISPLAY "
              "not set, WAYLAND_DISPLAY not set)");
    EXPECT_EQ(
        displayFailure(chooseVideoDrivers(vars(nullptr, ":99", nullptr)), "x11 not available"),
        "x11 not available (video drivers tried: x11; DISPLAY=:99, WAYLAND_DISPLAY not set)");
    // Here both exist: the error text goes first and the reason follows after a semicolon.
    EXPECT_EQ(displayFailure(chooseVideoDrivers(vars(nullptr, ":99", "wayland-9", "/r", false)),
                             "x11 not available"),
              "x11 not available; no Wayland socket /r/wayland-9 (video drivers tried: x11, "
              "wayland; DISPLAY=:99, WAYLAND_DISPLAY=wayland-9)");
    // The name in SDL_VIDEODRIVER is reported as tried just as the user wrote it.
    EXPECT_EQ(
        displayFailure(chooseVideoDrivers(vars("foo", nullptr, nullptr)), "foo not available"),
        "foo not available (video drivers tried: foo; DISPLAY not set, WAYLAND_DISPLAY not "
        "set, SDL_VIDEODRIVER=foo)");
}

// The program's own choice of the desktop: that driver alone, over SDL's
// variable; refused where its display is not there.
TEST(VideoDrivers, TheProgramsChoiceStandsAlone) {
    struct Case {
        const char* desktop;
        const char* sdl;
        const char* display;
        const char* wayland;
        bool sockets;
        const char* drivers;
        const char* noDisplay;
        // Whether the chosen driver leads to Wayland, not whether a Wayland display exists: with
        // x11 chosen it is false beside a present wayland-0.
        bool reachesWayland;
    };
    // A refused choice does not fall back to the other display: x11 without DISPLAY ignores
    // wayland-0, and wayland-5 without its socket ignores :1. Choosing wayland with
    // WAYLAND_DISPLAY unset is accepted as long as the probe finds a socket.
    const Case cases[] = {
        {"x11", nullptr, ":1", "wayland-0", true, "x11", "", false},
        {"x11", "wayland", ":1", "wayland-0", true, "x11", "", false},
        {"x11", nullptr, nullptr, "wayland-0", true, "", "DISPLAY is not set", false},
        {"wayland", nullptr, ":1", "wayland-0", true, "wayland", "", true},
        {"wayland", "x11", ":1", nullptr, true, "wayland", "", true},
        {"wayland", nullptr, ":1", "wayland-5", false, "",
         "no Wayland socket /run/user/7/wayland-5", false},
    };
    for (const Case& c : cases) {
        display::DisplayVariables v = vars(c.sdl, c.display, c.wayland, "/run/user/7", c.sockets);
        v.desktop = c.desktop;
        const display::VideoDriverChoice got = display::chooseVideoDrivers(v);
        SCOPED_TRACE(testing::Message() << c.desktop << " SDL_VIDEODRIVER " << (c.sdl ? c.sdl : "-")
                                        << " DISPLAY " << (c.display ? c.display : "-"));
        EXPECT_EQ(got.drivers, c.drivers);
        EXPECT_EQ(got.noDisplay, c.noDisplay);
        EXPECT_EQ(got.wayland, c.reachesWayland);
        // Holds for the refused rows too, where drivers is empty.
        EXPECT_EQ(got.tried, c.desktop);
        EXPECT_NE(got.where.find(std::string("QOR_DISPLAY=") + c.desktop), std::string::npos);
    }
}

// A compositor that lacks what SDL takes for granted is left out: the other
// drivers are still tried, and with none left the reason is the failure's.
TEST(VideoDrivers, AWaylandCompositorThatLacksSomethingIsLeftOut) {
    struct Case {
        const char* sdl;
        const char* display;
        const char* desktop;
        const char* drivers;
        bool fails; // nothing left to try
    };
    // With wayland as the desktop, the x11 that DISPLAY would allow is not brought in as a
    // substitute. A list from the user loses wayland in either position and keeps the rest.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "", true},        {nullptr, ":1", nullptr, "x11", false},
        {nullptr, ":1", "wayland", "", true},         {"wayland", ":1", nullptr, "", true},
        {"wayland,x11", ":1", nullptr, "x11", false}, {"x11,wayland", ":1", nullptr, "x11", false},
    };
    for (const Case& c : cases) {
        display::DisplayVariables v = vars(c.sdl, c.display, "wayland-1");
        v.desktop = c.desktop;
        display::VideoDriverChoice got = display::chooseVideoDrivers(v);
        // Each row must start out reaching Wayland, or the checks below could pass without
        // leaveOutWayland having changed anything. The row is named here because the trace begins
        // only further down.
        ASSERT_TRUE(got.wayland) << (c.sdl ? c.sdl : "-");
        display::leaveOutWayland(got, "the Wayland compositor wayland-1 offers no seat (wl_seat)");
        SCOPED_TRACE(c.sdl ? c.sdl : "-");
        EXPECT_FALSE(got.wayland);
        EXPECT_EQ(got.drivers, c.drivers);
        // Both halves are needed: a reason beside a remaining x11 is no failure, and an empty list
        // without a reason would leave the user's own choice standing.
        EXPECT_EQ(got.drivers.empty() && !got.noDisplay.empty(), c.fails);
        // The reason must stand right before the bracket in every row, also where x11 is left to
        // try.
        EXPECT_NE(display::displayFailure(got, "").find("offers no seat (wl_seat) (video drivers "
                                                        "tried: "),
                  std::string::npos);
    }
}

} // namespace
