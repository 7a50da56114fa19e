// What a Wayland compositor offers the program, asked on a short connection
// of its own before SDL starts: SDL's Wayland driver takes a seat, the
// xdg-shell and shared-memory buffers for granted, and ends the process
// inside its start-up where one is missing.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace display {

struct WaylandOffer {
    std::set<std::string> globals; // the interface names of its globals
    // The seat has a keyboard but no keymap for it (no keyboard has been the
    // seat's yet, or the last one has gone): SDL would read its modifiers
    // without a keymap and crash.
    bool keyboardWithoutKeymap = false;
};

// Connects to the compositor `name` names (null: the client library's
// choice from WAYLAND_DISPLAY), reads its globals and its seat's keyboard,
// and disconnects; nothing, with the reason in `why`, when it cannot be
// reached or does not answer within `timeoutMs`.
std::optional<WaylandOffer> askWaylandCompositor(const char* name, int timeoutMs, std::string* why);

// What of the program's needs the globals lack, as "no seat (wl_seat)" and
// the like joined by ", "; empty when nothing is lacking.
std::string waylandShortfall(const std::set<std::string>& globals);
// The same for all the compositor offers, its keyboard too.
std::string waylandShortfall(const WaylandOffer& offer);

} // namespace display
