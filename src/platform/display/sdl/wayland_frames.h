// Frames of a window on Wayland through shared-memory buffers of the
// program's own, attached to the surface SDL made for the window. SDL 2
// gives a Wayland window no surface to paint into but a texture, and each
// update of it renders and swaps the whole window through OpenGL (with
// software GL several milliseconds of CPU); a buffer of our own takes a copy
// of the parts that changed and a commit naming them.
//
// The buffers, the shared-memory global and their events live on an event
// queue of their own on SDL's connection, so that SDL's own dispatching
// never runs them and theirs never runs SDL's. A buffer the compositor still
// holds is never written; where every buffer is held, the frame is owed and
// goes out once one is released (WaylandFrames::owed, showOwed).
#pragma once

#include "platform/display/sdl/frame_changes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;

namespace display {

class WaylandConnection;

// One window's buffers.
class WaylandFrames {
  public:
    // Null where the window is not on Wayland or its surface cannot be had;
    // the caller then paints through SDL's window surface.
    static std::unique_ptr<WaylandFrames> open(WaylandConnection& connection, SDL_Window* window);
    ~WaylandFrames();
    WaylandFrames(const WaylandFrames&) = delete;
    WaylandFrames& operator=(const WaylandFrames&) = delete;

    // Shows `frame` (`width` x `height`, 0x00RRGGBB), of which the parts
    // `changed` differ from the frame shown last; `whole`: the whole frame is
    // new (a first show, another size, an exposure). Each of the program's
    // pixels is `factor` x `factor` pixels of the buffer.
    void show(const std::uint32_t* frame, int width, int height,
              const std::vector<FrameRect>& changed, bool whole);
    // A frame was left unshown because the compositor held every buffer.
    bool owed() const { return owed_; }
    // Shows the frame owed, from `frame` as it is now, where a buffer is free.
    void showOwed(const std::uint32_t* frame, int width, int height);
    // The window was hidden: its next show is whole.
    void forget();

    struct Buffer;

  private:
    WaylandFrames(WaylandConnection& connection, SDL_Window* window, void* surface);
    Buffer* freeBuffer(int width, int height);
    void attach(Buffer& b, const std::vector<FrameRect>& damage, bool whole);

    WaylandConnection& connection_;
    SDL_Window* window_;
    void* surface_; // SDL's wl_surface
    int factor_ = 1;
    int scaleSet_ = 0; // the buffer scale this code gave the surface last
    std::vector<std::unique_ptr<Buffer>> buffers_;
    bool owed_ = false;
    std::vector<FrameRect> owedParts_;
    bool owedWhole_ = false;
};

// The shared-memory global and the event queue on SDL's connection, made
// with the first window; null where that is not Wayland or offers no wl_shm.
class WaylandConnection {
  public:
    static std::unique_ptr<WaylandConnection> open(SDL_Window* window);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Runs what the compositor answered on this queue (buffers released),
    // as far as SDL's reading has brought it in.
    void takeAnswers();

    struct Parts;
    Parts& parts() { return *parts_; }

  private:
    explicit WaylandConnection(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};

} // namespace display
