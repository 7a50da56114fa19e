// The scaled view of a backend: frames enlarged without smoothing (each pixel
// copied into its square), and only the part of a frame that changed.
#include "platform/display/sdl/scaled_backend.h"

#include "platform/display/sdl/frame_changes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace display {
namespace {

// Both buffers show the same picture between calls of present: `enlarged` has N x N times as many
// pixels as `logical`. A new entry is 0 x 0, a size present does not accept, so the first frame of
// a surface takes the path for a changed size.
struct ScaledFrame {
    int width = 0, height = 0;           // logical
    std::vector<std::uint32_t> logical;  // the program's last frame
    std::vector<std::uint32_t> enlarged; // the same, N times across and down
};

// Owns the wrapped backend and hands its surface ids on unchanged. Sizes and positions are
// multiplied on the way in and divided on the way out; the other calls go straight through.
class ScaledBackend final : public Backend {
  public:
    ScaledBackend(std::unique_ptr<Backend> inner, int factor)
        : inner_(std::move(inner)), n_(factor) {}

    const char* name() const override { return inner_->name(); }

    SurfaceId createSurface(int x, int y, int width, int height) override {
        return inner_->createSurface(x * n_, y * n_, width * n_, height * n_);
    }
    void destroySurface(SurfaceId id) override {
        // Without this, a later surface with the same id and size would be compared with the old
        // picture, and parts that happen to match would not be presented.
        frames_.erase(id);
        inner_->destroySurface(id);
    }
    void showSurface(SurfaceId id, bool visible) override { inner_->showSurface(id, visible); }
    void moveSurface(SurfaceId id, int x, int y, int width, int height) override {
        inner_->moveSurface(id, x * n_, y * n_, width * n_, height * n_);
    }
    void setTitle(SurfaceId id, const std::string& utf8) override { inner_->setTitle(id, utf8); }
    void setIcon(SurfaceId id, int width, int height, const std::uint32_t* argb) override {
        // There are no pixels to enlarge, so the call goes on as it came.
        if (!argb || width <= 0 || height <= 0) return inner_->setIcon(id, width, height, argb);
        std::vector<std::uint32_t> big(std::size_t(width) * height * n_ * n_);
        enlarge(argb, width, {0, 0, width, height}, big.data());
        inner_->setIcon(id, width * n_, height * n_, big.data());
    }
    void raiseSurface(SurfaceId id) override { inner_->raiseSurface(id); }
    void minimizeSurface(SurfaceId id) override { inner_->minimizeSurface(id); }

    using Backend::present;
    void present(SurfaceId id, int width, int height, const std::uint32_t* pixels,
                 const SurfaceRect* parts, int count) override {
        // A count of 0 is accepted, also with null `parts`: a frame of a new size is still shown
        // whole, one of the known size shows nothing.
        if (!pixels || width <= 0 || height <= 0 || count < 0 || (count > 0 && !parts)) return;
        ScaledFrame& f = frames_[id];
        // The old buffers do not fit a new size, so `parts` is ignored and the whole frame is
        // stored, enlarged and presented.
        if (width != f.width || height != f.height) {
            f.width = width;
            f.height = height;
            f.logical.assign(pixels, pixels + std::size_t(width) * height);
            f.enlarged.assign(std::size_t(width) * height * n_ * n_, 0);
            enlarge(f.logical.data(), width, {0, 0, width, height}, f.enlarged.data());
            inner_->present(id, width * n_, height * n_, f.enlarged.data());
            return;
        }
        // Within each part given, only what differs is enlarged and handed on.
        std::vector<SurfaceRect> big;
        // At factor 3, if only the pixels (10,4) and (12,5) differ, the changed part is 3 x 2 at
        // (10,4) and is handed on as 9 x 6 at (30,12).
        for (int i = 0; i < count; ++i) {
            const FrameRect within{parts[i].x, parts[i].y, parts[i].width, parts[i].height};
            const FrameRect changed = changedRectWithin(f.logical, pixels, width, height, within);
            if (changed.empty()) continue;
            // The stored frame is brought up to date part by part, so an overlapping later part
            // does not find the same pixels changed again. Differences outside the given parts are
            // not stored and are still found when a later call covers them.
            for (int y = changed.y; y < changed.y + changed.height; ++y) {
                const std::size_t at = std::size_t(y) * width + std::size_t(changed.x);
                std::copy_n(pixels + at, changed.width, f.logical.begin() + std::ptrdiff_t(at));
            }
            enlarge(f.logical.data(), width, changed, f.enlarged.data());
            big.push_back(SurfaceRect{changed.x * n_, changed.y * n_, changed.width * n_,
                                      changed.height * n_});
        }
        if (big.empty()) return;
        inner_->present(id, width * n_, height * n_, f.enlarged.data(), big.data(),
                        int(big.size()));
    }

    void setCursor(CursorShape shape) override { inner_->setCursor(shape); }

    void screenSize(int* width, int* height) override {
        // Both pointers must be valid, as they are read back here. The division drops a remainder,
        // so that the logical screen enlarged again still fits: 1366 x 768 at factor 4 becomes 341
        // x 192.
        inner_->screenSize(width, height);
        *width /= n_;
        *height /= n_;
    }

    void setClipboardText(const std::string& utf8) override { inner_->setClipboardText(utf8); }
    std::optional<std::string> clipboardText() override { return inner_->clipboardText(); }

    // Positions come in desktop pixels (client or screen); the program's
    // pixel is the square that holds them, also left of or above the origin.
    std::optional<Event> waitEvent(int timeoutMs) override {
        std::optional<Event> e = inner_->waitEvent(timeoutMs);
        if (e) {
            e->x = down(e->x);
            e->y = down(e->y);
        }
        return e;
    }
    std::uint32_t nowMs() override { return inner_->nowMs(); }
    int pollIntervalMs() const override { return inner_->pollIntervalMs(); }
    int frameIntervalMs() const override { return inner_->frameIntervalMs(); }
    bool pacesDrawnFrames() const override { return inner_->pacesDrawnFrames(); }

  private:
    // Rounds towards minus infinity, where plain division rounds towards zero. At factor 4, -1 and
    // -4 give -1 and -5 gives -2; plain division would put -3 to 3 all into pixel 0.
    int down(int v) const { return v >= 0 ? v / n_ : -((-v + n_ - 1) / n_); }

    // Copies the part `r` of a logical frame `width` pixels wide into its
    // squares in the enlarged frame.
    void enlarge(const std::uint32_t* from, int width, FrameRect r, std::uint32_t* to) const {
        // `r` must lie inside the frame, as nothing is cut here. At factor 2 and width 100, pixel
        // (3,5) starts from big row 10, at index 2000: 2006 and 2007 are filled, then copied to
        // 2206 and 2207.
        const std::size_t bigWidth = std::size_t(width) * n_;
        for (int y = r.y; y < r.y + r.height; ++y) {
            const std::uint32_t* row = from + std::size_t(y) * width;
            std::uint32_t* first = to + std::size_t(y) * n_ * bigWidth;
            for (int x = r.x; x < r.x + r.width; ++x)
                std::fill_n(first + std::size_t(x) * n_, n_, row[x]);
            // The first big row of each logical row is complete by now; the other N - 1 are copies
            // of it, limited to the columns of `r`.
            for (int k = 1; k < n_; ++k)
                std::copy_n(first + std::size_t(r.x) * n_, std::size_t(r.width) * n_,
                            first + k * bigWidth + std::size_t(r.x) * n_);
        }
    }

    std::unique_ptr<Backend> inner_;
    int n_;
    std::map<SurfaceId, ScaledFrame> frames_;
};

} // namespace

std::unique_ptr<Backend> makeScaledBackend(std::unique_ptr<Backend> inner, int factor) {
    // A null backend comes back as null. Past this line the factor is at least 2, so the divisions
    // in ScaledBackend never meet a zero.
    if (factor <= 1 || !inner) return inner;
    return std::make_unique<ScaledBackend>(std::move(inner), factor);
}

} // namespace display
