// A virtual pointer for the Wayland end-to-end tests: a mouse on a wlroots
// compositor (its virtual-pointer protocol, version 1), driven by commands
// on standard input, one a line:
//   move X Y      the pointer to X, Y in the compositor's logical pixels
//   press | release | click   the left button
//   sleep MS
// "ok" is written after each command once the compositor has it. The
// pointer stays while standard input is open.
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The protocol's two interfaces, written out (requests only; no events).
const wl_interface* noTypes[8] = {};
// Declared ahead of its definition because createTypes needs its address while pointerInterface in
// turn needs pointerRequests.
extern const wl_interface pointerInterface;
// One entry for each argument in the signature "?on": the seat, an object that may be null, then
// the new pointer's id.
const wl_interface* createTypes[] = {&wl_seat_interface, &pointerInterface};
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface managerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};
// A request's opcode is its position in this table, so the order must follow the protocol even for
// requests that are not sent here. In the signatures u is an unsigned integer, i a signed one and
// f a fixed-point number.
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},   {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},   {"axis", "uuf", noTypes},
    {"frame", "", noTypes},       {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
const wl_interface pointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                       pointerRequests,           0, nullptr};
// Opcodes, that is, indexes into pointerRequests.
enum { kMotionAbsolute = 1, kButton = 2, kFrame = 4 };
constexpr uint32_t kLeftButton = 0x110; // BTN_LEFT

struct Globals {
    wl_proxy* manager = nullptr;
    wl_seat* seat = nullptr;
    int width = 0, height = 0; // the output's mode, in logical pixels at scale 1
    int scale = 1;
};

void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
// An output may announce several modes; only the current one counts. Width stays 0 until one
// arrives, which main tests for.
void outputMode(void* data, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    static_cast<Globals*>(data)->width = w;
    static_cast<Globals*>(data)->height = h;
}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output*, int32_t s) {
    if (s >= 1) static_cast<Globals*>(data)->scale = s;
}
// The last two events, name and description, exist only from version 4 on. The output is bound at
// version 2, so their null handlers are not called.
const wl_output_listener outputListener = {outputGeometry, outputMode, outputDone,
                                           outputScale,    nullptr,    nullptr};

void global(void* data, wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, managerInterface.name) == 0)
        g->manager = static_cast<wl_proxy*>(wl_registry_bind(r, name, &managerInterface, 1));
    else if (std::strcmp(interface, "wl_seat") == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(r, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, "wl_output") == 0 && version >= 2) {
        // Version 2 is the first that sends the scale.
        auto* o = static_cast<wl_output*>(wl_registry_bind(r, name, &wl_output_interface, 2));
        wl_output_add_listener(o, &outputListener, g);
    }
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

uint32_t nowMs() {
    using namespace std::chrono;
    // Cut to 32 bits, so it wraps after about 49.7 days of clock time.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

int main() {
    wl_display* d = wl_display_connect(nullptr);
    if (!d) {
        std::fprintf(stderr, "virtual_pointer: no Wayland display\n");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(d);
    wl_registry_add_listener(registry, &registryListener, &g);
    // The first roundtrip delivers the globals, and the handler binds them; the second brings the
    // mode and scale of the output bound during the first.
    wl_display_roundtrip(d);
    wl_display_roundtrip(d);
    if (!g.manager || g.width <= 0) {
        std::fprintf(stderr, "virtual_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    // The logical size of the layout: one output.
    const uint32_t extentX = uint32_t(g.width / g.scale), extentY = uint32_t(g.height / g.scale);
    // Opcode 0 is create_virtual_pointer. The final null fills the place of the new id, which the
    // library supplies.
    auto* pointer = wl_proxy_marshal_flags(g.manager, 0, &pointerInterface, 1, 0, g.seat, nullptr);
    wl_display_roundtrip(d);
    // State 1 is pressed, 0 released. The frame closes the group of events, so each change of the
    // button stands as a step of its own.
    auto button = [&](uint32_t state) {
        wl_proxy_marshal_flags(pointer, kButton, nullptr, 1, 0, nowMs(), kLeftButton, state);
        wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
    };
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "move") {
            uint32_t x = 0, y = 0;
            in >> x >> y;
            // The position is sent as a fraction of the extents. With a 2560x1440 mode at scale 2
            // they are 1280x720, and "move 640 360" goes to the middle.
            wl_proxy_marshal_flags(pointer, kMotionAbsolute, nullptr, 1, 0, nowMs(), x, y, extentX,
                                   extentY);
            wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
        } else if (command == "press" || command == "click") {
            button(1);
            if (command == "click") button(0);
        } else if (command == "release") {
            button(0);
        } else if (command == "sleep") {
            int ms = 0;
            in >> ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
        // Sends the queued requests and waits until the compositor has handled them, so "ok"
        // cannot come early. Blank and unknown lines are answered too; a lost connection ends the
        // program.
        if (wl_display_roundtrip(d) < 0) return 1;
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(d);
    return 0;
}
