// What a Wayland compositor lacks is told before SDL could reach it; the
// offer is read from a small compositor of the test's own.
#include "platform/display/sdl/wayland_offer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#ifdef QOR_HAVE_WAYLAND_SERVER
#include <wayland-server-core.h>
#include <wayland-server-protocol.h>
#endif

namespace {

// A missing wl_output is not held against the compositor; each of the other four globals is
// reported when it is absent.
TEST(WaylandOffer, WhatIsLackingIsNamed) {
    const std::set<std::string> all = {"wl_compositor", "xdg_wm_base", "wl_shm", "wl_seat",
                                       "wl_output"};
    struct Case {
        const char* without;
        const char* missing;
    } cases[] = {
        {"", ""},
        {"wl_output", ""},
        {"wl_seat", "no seat (wl_seat)"},
        {"xdg_wm_base", "no xdg-shell (xdg_wm_base)"},
        {"wl_shm", "no shared-memory buffers (wl_shm)"},
        {"wl_compositor", "no compositor (wl_compositor)"},
    };
    for (const Case& c : cases) {
        std::set<std::string> globals = all;
        // The empty name of the first row erases nothing, which leaves the complete set.
        globals.erase(c.without);
        EXPECT_EQ(display::waylandShortfall(globals), c.missing) << c.without;
    }
    // Several gaps are joined by commas. wl_output is absent here as well and stays unmentioned.
    EXPECT_EQ(display::waylandShortfall({"wl_compositor", "wl_shm"}),
              "no xdg-shell (xdg_wm_base), no seat (wl_seat)");
}

TEST(WaylandOffer, NoCompositorAtTheSocketIsAnAnswerNotAWait) {
    const std::string dir = testing::TempDir();
    std::string why;
    const std::string name = dir + "/no-such-wayland-socket";
    // A failed connection gives an empty optional, with the cause in why.
    EXPECT_FALSE(display::askWaylandCompositor(name.c_str(), 2000, &why));
    EXPECT_FALSE(why.empty());
}

#ifdef QOR_HAVE_WAYLAND_SERVER
// Runs on the server's thread when a client binds the output. The scale and done events exist from
// version 2 of wl_output, which is the version the test advertises.
void bindOutput(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource* r = wl_resource_create(client, &wl_output_interface, int(version), id);
    if (!r) return;
    wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, 2560, 1600, 60000);
    wl_output_send_scale(r, 2);
    wl_output_send_done(r);
}
void bindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
    wl_resource_create(client, &wl_seat_interface, int(version), id);
}

// A compositor with a seat, shared memory and an output, and no xdg-shell (as a kiosk or a test
// compositor may be).
TEST(WaylandOffer, ACompositorWithoutTheShellIsToldApart) {
    wl_display* server = wl_display_create();
    ASSERT_NE(server, nullptr);
    const std::string socket =
        (std::filesystem::path(testing::TempDir()) / "qor-offer-test.sock").string();
    // An earlier run that was cut short can leave its socket and lock file behind.
    std::filesystem::remove(socket);
    std::filesystem::remove(socket + ".lock");
    ASSERT_EQ(wl_display_add_socket(server, socket.c_str()), 0);
    // Adds the wl_shm global, so shared memory must not turn up among the gaps at the end.
    wl_display_init_shm(server);
    wl_global_create(server, &wl_seat_interface, 1, nullptr, bindSeat);
    wl_global_create(server, &wl_output_interface, 2, nullptr, bindOutput);
    // The server needs a thread of its own, as the question below waits on this one for its
    // answers. The globals are made before it starts, so the client finds them all.
    std::thread loop([server] { wl_display_run(server); });

    std::string why;
    const std::optional<display::WaylandOffer> offer =
        display::askWaylandCompositor(socket.c_str(), 5000, &why);
    // The server is stopped and joined before the first ASSERT that follows: returning from the
    // test with the thread still joinable would end the whole program. The display is destroyed
    // only once its loop has returned.
    wl_display_terminate(server);
    loop.join();
    wl_display_destroy(server);

    ASSERT_TRUE(offer) << why;
    // The seat and shared memory were offered, so just the two globals never created here remain.
    EXPECT_EQ(display::waylandShortfall(offer->globals),
              "no compositor (wl_compositor), no xdg-shell (xdg_wm_base)");
}
#endif

} // namespace
