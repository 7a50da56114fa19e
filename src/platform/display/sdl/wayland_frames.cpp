// Wayland frames on buffers of the program's own: the queue and wl_shm,
// buffers in memory files, and each show's copy, damage and commit.
#include "platform/display/sdl/wayland_frames.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

#ifdef QOR_HAVE_WAYLAND
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#endif

namespace display {

#ifdef QOR_HAVE_WAYLAND

struct WaylandConnection::Parts {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
};

namespace {

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    auto* parts = static_cast<WaylandConnection::Parts*>(data);
    if (!parts->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        parts->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void globalRemoved(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{global, globalRemoved};

// SDL's display and the window's surface, where the window is on Wayland.
bool waylandOf(SDL_Window* window, wl_display** display, wl_surface** surface) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    *display = info.info.wl.display;
    *surface = info.info.wl.surface;
    return *display && *surface;
}

} // namespace

WaylandConnection::WaylandConnection(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

WaylandConnection::~WaylandConnection() {
    if (parts_->shm) wl_shm_destroy(parts_->shm);
    if (parts_->registry) wl_registry_destroy(parts_->registry);
    if (parts_->queue) wl_event_queue_destroy(parts_->queue);
}

std::unique_ptr<WaylandConnection> WaylandConnection::open(SDL_Window* window) {
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    if (!waylandOf(window, &display, &surface)) return nullptr;
    auto parts = std::make_unique<Parts>();
    parts->display = display;
    parts->queue = wl_display_create_queue(display);
    if (!parts->queue) return nullptr;
    // The registry on our queue: what is bound from it answers there too.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!wrapper) {
        wl_event_queue_destroy(parts->queue);
        return nullptr;
    }
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), parts->queue);
    parts->registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    std::unique_ptr<WaylandConnection> connection(new WaylandConnection(std::move(parts)));
    Parts& p = connection->parts();
    if (!p.registry) return nullptr;
    wl_registry_add_listener(p.registry, &registryListener, &p);
    if (wl_display_roundtrip_queue(display, p.queue) < 0 || !p.shm) return nullptr;
    return connection;
}

void WaylandConnection::takeAnswers() {
    wl_display_dispatch_queue_pending(parts_->display, parts_->queue);
}

struct WaylandFrames::Buffer {
    wl_buffer* buffer = nullptr;
    std::uint32_t* pixels = nullptr;
    std::size_t bytes = 0;
    int width = 0, height = 0; // in the buffer's pixels
    bool held = false;         // by the compositor, from its commit to its release
    bool blank = true;         // holds no frame yet, or too old a one: written whole
    // Parts of the frame (the program's pixels) shown since it was written.
    std::vector<FrameRect> stale;

    ~Buffer() {
        if (buffer) wl_buffer_destroy(buffer);
        if (pixels) ::munmap(pixels, bytes);
    }
};

namespace {

void released(void* data, wl_buffer*) {
    static_cast<WaylandFrames::Buffer*>(data)->held = false;
}
const wl_buffer_listener bufferListener{released};

// A buffer of `width` x `height` in a memory file of its own.
std::unique_ptr<WaylandFrames::Buffer> makeBuffer(wl_shm* shm, int width, int height) {
    auto b = std::make_unique<WaylandFrames::Buffer>();
    b->width = width;
    b->height = height;
    b->bytes = std::size_t(width) * std::size_t(height) * 4;
    const int fd = ::memfd_create("qor-frame", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::ftruncate(fd, off_t(b->bytes)) != 0) {
        ::close(fd);
        return nullptr;
    }
    void* at = ::mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) {
        ::close(fd);
        return nullptr;
    }
    b->pixels = static_cast<std::uint32_t*>(at);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(b->bytes));
    ::close(fd);
    if (!pool) return nullptr;
    b->buffer =
        wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    if (!b->buffer) return nullptr;
    wl_buffer_add_listener(b->buffer, &bufferListener, b.get());
    return b;
}

// Adds `more` to the parts that differ; past a few dozen the whole frame
// counts instead, so that a buffer left unwritten for long (the compositor
// gives the first one back at once, and it is taken each time) keeps no
// growing list.
void addParts(std::vector<FrameRect>& parts, const std::vector<FrameRect>& more, bool& whole) {
    constexpr std::size_t mostParts = 64;
    if (whole) return;
    parts.insert(parts.end(), more.begin(), more.end());
    if (parts.size() <= mostParts) return;
    whole = true;
    parts.clear();
}

FrameRect clipped(FrameRect r, int width, int height) {
    const int right = std::min(r.x + r.width, width), bottom = std::min(r.y + r.height, height);
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    r.width = right - r.x;
    r.height = bottom - r.y;
    return r;
}

// The part `r` of the frame into the buffer, each pixel `factor` x `factor`.
void copyPart(const std::uint32_t* frame, int frameWidth, FrameRect r, WaylandFrames::Buffer& b,
              int factor) {
    const std::size_t rowPixels = std::size_t(r.width) * std::size_t(factor);
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::uint32_t* from = frame + std::size_t(y) * std::size_t(frameWidth) + r.x;
        std::uint32_t* to = b.pixels + std::size_t(y) * std::size_t(factor) * std::size_t(b.width) +
                            std::size_t(r.x) * std::size_t(factor);
        if (factor == 1) {
            std::memcpy(to, from, rowPixels * 4);
            continue;
        }
        for (int x = 0; x < r.width; ++x)
            std::fill_n(to + std::size_t(x) * std::size_t(factor), factor, from[x]);
        for (int k = 1; k < factor; ++k)
            std::memcpy(to + std::size_t(k) * std::size_t(b.width), to, rowPixels * 4);
    }
}

} // namespace

WaylandFrames::WaylandFrames(WaylandConnection& connection, SDL_Window* window, void* surface)
    : connection_(connection), window_(window), surface_(surface) {}

WaylandFrames::~WaylandFrames() = default;

std::unique_ptr<WaylandFrames> WaylandFrames::open(WaylandConnection& connection,
                                                   SDL_Window* window) {
    wl_display* display = nullptr;
    wl_surface* surface = nullptr;
    if (!waylandOf(window, &display, &surface) || display != connection.parts().display)
        return nullptr;
    return std::unique_ptr<WaylandFrames>(new WaylandFrames(connection, window, surface));
}

WaylandFrames::Buffer* WaylandFrames::freeBuffer(int width, int height) {
    // Buffers of another size go once the compositor lets them go.
    std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
        return !b->held && (b->width != width || b->height != height);
    });
    for (const std::unique_ptr<Buffer>& b : buffers_)
        if (!b->held) return b.get();
    // A compositor holds the buffer shown and perhaps one on its way; a
    // third is for the frame after.
    constexpr std::size_t mostBuffers = 3;
    if (buffers_.size() >= mostBuffers) return nullptr;
    std::unique_ptr<Buffer> b = makeBuffer(connection_.parts().shm, width, height);
    if (!b) return nullptr;
    buffers_.push_back(std::move(b));
    return buffers_.back().get();
}

void WaylandFrames::show(const std::uint32_t* frame, int width, int height,
                         const std::vector<FrameRect>& changed, bool whole) {
    if (!frame || width <= 0 || height <= 0) return;
    // The scale SDL gave the window's buffer: its pixels per logical pixel.
    int logicalWidth = 0, logicalHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_, &logicalWidth, &logicalHeight);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    int factor = logicalWidth > 0 ? std::max(1, pixelWidth / logicalWidth) : 1;
    auto* surface = static_cast<wl_surface*>(surface_);
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) < 3) factor = 1;
    if (factor != factor_) whole = true;
    factor_ = factor;

    // What this frame changed is stale in every buffer but the one written.
    for (const std::unique_ptr<Buffer>& b : buffers_)
        addParts(b->stale, changed, b->blank);
    if (owed_) {
        addParts(owedParts_, changed, owedWhole_);
        whole = whole || owedWhole_;
    }
    const std::vector<FrameRect>& damage = owed_ ? owedParts_ : changed;

    connection_.takeAnswers();
    Buffer* b = freeBuffer(width * factor, height * factor);
    if (!b) {
        if (!owed_) owedParts_ = changed;
        owed_ = true;
        owedWhole_ = whole;
        return;
    }
    const FrameRect all{0, 0, width, height};
    if (whole || b->blank)
        copyPart(frame, width, all, *b, factor);
    else
        for (const FrameRect& r : b->stale)
            if (const FrameRect part = clipped(r, width, height); !part.empty())
                copyPart(frame, width, part, *b, factor);
    b->stale.clear();
    b->blank = false;
    attach(*b, damage, whole);
    owed_ = owedWhole_ = false;
    owedParts_.clear();
}

void WaylandFrames::attach(Buffer& b, const std::vector<FrameRect>& damage, bool whole) {
    auto* surface = static_cast<wl_surface*>(surface_);
    if (scaleSet_ != factor_ && wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= 3) {
        wl_surface_set_buffer_scale(surface, factor_);
        scaleSet_ = factor_;
    }
    wl_surface_attach(surface, b.buffer, 0, 0);
    // In the surface's own coordinates, which are the program's pixels.
    if (whole)
        wl_surface_damage(surface, 0, 0, b.width / factor_, b.height / factor_);
    else
        for (const FrameRect& r : damage)
            wl_surface_damage(surface, r.x, r.y, r.width, r.height);
    wl_surface_commit(surface);
    b.held = true;
    wl_display_flush(connection_.parts().display);
}

void WaylandFrames::showOwed(const std::uint32_t* frame, int width, int height) {
    if (!owed_) return;
    connection_.takeAnswers();
    const bool any = std::any_of(buffers_.begin(), buffers_.end(),
                                 [](const std::unique_ptr<Buffer>& b) { return !b->held; });
    if (any) show(frame, width, height, {}, false);
}

void WaylandFrames::forget() {
    // SDL takes the buffer off the surface as it hides the window; the
    // compositor lets go of it then.
    for (const std::unique_ptr<Buffer>& b : buffers_) {
        b->blank = true;
        b->stale.clear();
    }
    owed_ = owedWhole_ = false;
    owedParts_.clear();
    scaleSet_ = 0;
}

#else // no Wayland client library: SDL's window surface is used

struct WaylandConnection::Parts {};
struct WaylandFrames::Buffer {};

WaylandConnection::WaylandConnection(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
WaylandConnection::~WaylandConnection() = default;
std::unique_ptr<WaylandConnection> WaylandConnection::open(SDL_Window*) {
    return nullptr;
}
void WaylandConnection::takeAnswers() {}

WaylandFrames::WaylandFrames(WaylandConnection& connection, SDL_Window* window, void* surface)
    : connection_(connection), window_(window), surface_(surface) {}
WaylandFrames::~WaylandFrames() = default;
std::unique_ptr<WaylandFrames> WaylandFrames::open(WaylandConnection&, SDL_Window*) {
    return nullptr;
}
WaylandFrames::Buffer* WaylandFrames::freeBuffer(int, int) {
    return nullptr;
}
void WaylandFrames::show(const std::uint32_t*, int, int, const std::vector<FrameRect>&, bool) {}
void WaylandFrames::attach(Buffer&, const std::vector<FrameRect>&, bool) {}
void WaylandFrames::showOwed(const std::uint32_t*, int, int) {}
void WaylandFrames::forget() {}

#endif

} // namespace display
