#include "platform/display/sdl/wayland_offer.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifdef QOR_HAVE_WAYLAND
#include <poll.h>
#include <wayland-client.h>
#endif

namespace display {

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

struct Output {
    wl_output* proxy = nullptr;
    int scale = 1;
    int width = 0, height = 0;
};

struct Reading {
    Reading() { outputs.reserve(kMostOutputs); }
    static constexpr std::size_t kMostOutputs = 16;
    WaylandOffer offer;
    wl_registry* registry = nullptr;
    std::vector<Output> outputs;
    bool synced = false;
};

void outputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void outputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* o = static_cast<Output*>(data);
    o->width = width;
    o->height = height;
}
void outputDone(void*, wl_output*) {}
void outputScale(void* data, wl_output*, int32_t factor) {
    if (factor >= 1) static_cast<Output*>(data)->scale = factor;
}
void outputName(void*, wl_output*, const char*) {}
void outputDescription(void*, wl_output*, const char*) {}
const wl_output_listener outputListener = {outputGeometry, outputMode, outputDone,
                                           outputScale,    outputName, outputDescription};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* r = static_cast<Reading*>(data);
    r->offer.globals.insert(interface);
    // Version 2 brings the scale; the outputs are read in the next round trip.
    if (std::string(interface) != "wl_output" || version < 2 ||
        r->outputs.size() >= Reading::kMostOutputs)
        return;
    Output& o = r->outputs.emplace_back();
    o.proxy = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    if (o.proxy) wl_output_add_listener(o.proxy, &outputListener, &o);
}
void globalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {global, globalRemove};

void syncDone(void* data, wl_callback* callback, uint32_t) {
    static_cast<Reading*>(data)->synced = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener syncListener = {syncDone};

// One round trip, bounded in time: true once the compositor has answered
// everything asked before it.
bool roundTrip(wl_display* d, Reading& r, std::chrono::steady_clock::time_point deadline) {
    r.synced = false;
    wl_callback* cb = wl_display_sync(d);
    if (!cb) return false;
    wl_callback_add_listener(cb, &syncListener, &r);
    while (!r.synced) {
        if (wl_display_dispatch_pending(d) < 0) return false;
        if (r.synced) break;
        if (wl_display_flush(d) < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        while (wl_display_prepare_read(d) != 0)
            if (wl_display_dispatch_pending(d) < 0) return false;
        pollfd p{wl_display_get_fd(d), POLLIN, 0};
        if (::poll(&p, 1, int(std::min<long long>(left, 1000))) <= 0) {
            wl_display_cancel_read(d);
            continue;
        }
        if (wl_display_read_events(d) < 0) return false;
    }
    return true;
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
    bool answered = r.registry != nullptr;
    if (answered) {
        wl_registry_add_listener(r.registry, &registryListener, &r);
        answered = roundTrip(d, r, deadline);
    }
    if (answered && !r.outputs.empty()) answered = roundTrip(d, r, deadline);
    for (const Output& o : r.outputs) {
        if (o.proxy && o.scale > r.offer.outputScale) {
            r.offer.outputScale = o.scale;
            r.offer.outputWidth = o.width;
            r.offer.outputHeight = o.height;
        }
        if (o.proxy) wl_output_destroy(o.proxy);
    }
    if (r.registry) wl_registry_destroy(r.registry);
    wl_display_disconnect(d);
    if (!answered) {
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
