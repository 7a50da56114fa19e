/*
 * Opens a connection of its own to a compositor, collects the interfaces it announces and whether
 * its seat's keyboard has a keymap, and words what is lacking as a short text. Listener callbacks
 * write into one Reading, while roundTrip sends a sync request and answered pumps the connection
 * until that request's callback fires. Up to three round trips share one deadline, since each asks
 * for what the one before revealed: globals, seat capabilities, keymap. Without the client library
 * the query gives only a reason.
 */
#include "platform/display/sdl/wayland_offer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

#ifdef QOR_HAVE_WAYLAND
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>
#endif

namespace display {

std::string waylandShortfall(const WaylandOffer& offer) {
    std::string missing = waylandShortfall(offer.globals);
    if (offer.keyboardWithoutKeymap) {
        if (!missing.empty()) missing += ", ";
        missing += "a keyboard without a keymap";
    }
    return missing;
}

std::string waylandShortfall(const std::set<std::string>& globals) {
    static const struct {
        const char* interface;
        const char* what;
    } needs[] = {
        {"wl_compositor", "no compositor (wl_compositor)"},
        {"xdg_wm_base", "no xdg-shell (xdg_wm_base)"},
        {"wl_shm", "no shared-memory buffers (wl_shm)"},
        {"wl_seat", "no seat (wl_seat)"},
    };
    // Follows the table's order, not the set's: with only wl_compositor and wl_shm present the
    // result is "no xdg-shell (xdg_wm_base), no seat (wl_seat)".
    std::string missing;
    for (const auto& n : needs) {
        if (globals.count(n.interface)) continue;
        if (!missing.empty()) missing += ", ";
        missing += n.what;
    }
    return missing;
}

#ifdef QOR_HAVE_WAYLAND
namespace {

// Every listener holds a pointer to this, so it must stay in place until the proxies are
// destroyed.
struct Reading {
    WaylandOffer offer;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    bool keymapTold = false; // the keyboard's keymap event came
    bool synced = false;
};

void keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t) {
    auto* r = static_cast<Reading*>(data);
    r->keymapTold = true;
    r->offer.keyboardWithoutKeymap = format == WL_KEYBOARD_KEYMAP_FORMAT_NO_KEYMAP;
    // The descriptor belongs to the receiver once the event arrives; the keymap itself is not
    // read, only its format.
    if (fd >= 0) ::close(fd);
}
// These do nothing but must exist: libwayland aborts when an event arrives for a null listener
// entry.
void keyEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void keyLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener keyboardListener = {keymap, keyEnter,  keyLeave,
                                               key,    modifiers, repeatInfo};

// A seat with a keyboard: the keyboard's keymap is read in the next round trip.
void capabilities(void* data, wl_seat* seat, uint32_t caps) {
    auto* r = static_cast<Reading*>(data);
    // Capabilities can be announced again, so a keyboard already obtained is kept and not asked
    // for twice.
    if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD) || r->keyboard) return;
    r->keyboard = wl_seat_get_keyboard(seat);
    if (r->keyboard) wl_keyboard_add_listener(r->keyboard, &keyboardListener, r);
}
void seatName(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener = {capabilities, seatName};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* r = static_cast<Reading*>(data);
    r->offer.globals.insert(interface);
    // Every global is recorded, but only the first seat is bound.
    if (std::strcmp(interface, "wl_seat") != 0 || r->seat) return;
    r->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (r->seat) wl_seat_add_listener(r->seat, &seatListener, r);
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

void syncDone(void* data, wl_callback* callback, uint32_t) {
    static_cast<Reading*>(data)->synced = true;
    // The callback is spent after its one event; setting synced tells roundTrip not to destroy it
    // again.
    wl_callback_destroy(callback);
}
const wl_callback_listener syncListener = {syncDone};

// Reads and dispatches until the round trip is answered; false when the
// connection fails or the deadline passes first.
bool answered(wl_display* d, Reading& r, std::chrono::steady_clock::time_point deadline) {
    while (!r.synced) {
        if (wl_display_dispatch_pending(d) < 0) return false;
        if (r.synced) break;
        if (wl_display_flush(d) < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        // Reading can be prepared only while the queue is empty, so waiting events are dispatched
        // first. Each successful prepare must be paired with a read or a cancel.
        while (wl_display_prepare_read(d) != 0)
            if (wl_display_dispatch_pending(d) < 0) return false;
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        // Waits at most a second at a time: with 2500 ms left it polls for 1000, and a timeout or
        // an interrupted poll goes round to work out the rest anew.
        if (::poll(&p, 1, int(std::min<long long>(left, 1000))) <= 0) {
            wl_display_cancel_read(d);
            continue;
        }
        if (wl_display_read_events(d) < 0) return false;
    }
    return true;
}

// One round trip, bounded in time: true once the compositor has answered
// everything asked before it.
bool roundTrip(wl_display* d, Reading& r, std::chrono::steady_clock::time_point deadline) {
    r.synced = false;
    wl_callback* cb = wl_display_sync(d);
    if (!cb) return false;
    wl_callback_add_listener(cb, &syncListener, &r);
    const bool ok = answered(d, r, deadline);
    if (!r.synced) wl_callback_destroy(cb); // else gone with its answer
    return ok;
}

} // namespace

std::optional<WaylandOffer> askWaylandCompositor(const char* name, int timeoutMs,
                                                 std::string* why) {
    wl_display* d = wl_display_connect(name);
    if (!d) {
        if (why) *why = "cannot connect to the Wayland compositor";
        return std::nullopt;
    }
    Reading r;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    r.registry = wl_display_get_registry(d);
    bool ok = r.registry != nullptr;
    if (ok) {
        wl_registry_add_listener(r.registry, &registryListener, &r);
        // The seat is bound while this round trip's events are handled, after its sync was sent,
        // so the capabilities need a further one.
        ok = roundTrip(d, r, deadline);
    }
    // The seat's capabilities, then its keyboard's keymap.
    for (int i = 0; ok && r.seat && i < 2; ++i)
        ok = roundTrip(d, r, deadline);
    // A compositor tells the keymap at once when a keyboard is asked for;
    // with no keyboard in use it tells none.
    if (ok && r.keyboard && !r.keymapTold) r.offer.keyboardWithoutKeymap = true;
    // Proxies go before the connection they belong to, on failure as well.
    if (r.keyboard) wl_keyboard_destroy(r.keyboard);
    if (r.seat) wl_seat_destroy(r.seat);
    if (r.registry) wl_registry_destroy(r.registry);
    wl_display_disconnect(d);
    // A partial reading is dropped, since a global not yet announced would look like a missing
    // one.
    if (!ok) {
        if (why) *why = "the Wayland compositor did not answer";
        return std::nullopt;
    }
    return r.offer;
}
#else
std::optional<WaylandOffer> askWaylandCompositor(const char*, int, std::string* why) {
    if (why) *why = "built without the Wayland client library";
    return std::nullopt;
}
#endif

} // namespace display
