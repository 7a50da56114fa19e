// The surfaces of top-level windows: one gdi::Surface of the client size each,
// shown through a display surface at the client position. The caret is
// XOR-inverted over the pixels as they are handed out, so painting never has
// to take it off first.
#include "platform/display/display.h"
#include "platform/text/codepage.h"
#include "platform/user/caret_state.h"
#include "platform/user/paint.h"
#include "platform/user/testing.h"
#include "platform/user/window_geometry.h"

namespace user {

namespace {

// Inverts `r` of the surface's pixels (not a drawing: nothing is marked changed).
void invert(gdi::Surface& s, RECT r) {
    r = intersect(r, RECT{0, 0, s.width, s.height});
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            s.pixels[std::size_t(y) * s.width + x] ^= 0x00FFFFFFu;
}

void applyCaret(Window* top, gdi::Surface& s) {
    RECT r;
    if (caretRectOnSurface(top, &r)) invert(s, r);
}

display::SurfaceRect partOf(const RECT& r) {
    return display::SurfaceRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Hands the changed parts of a surface to the backend, with the caret drawn
// in: inverted in place for the call and put back after it, so that nothing
// is copied but what the backend takes. The caret's old and new places are
// parts of what changed.
void present(Window* w) {
    gdi::Surface& s = *w->surface;
    display::SurfaceRect parts[gdi::Surface::kChangedParts + 2];
    int count = 0;
    if (s.dirty && s.changedCount == 0) {
        parts[count++] = display::SurfaceRect{0, 0, s.width, s.height};
    } else {
        for (int i = 0; i < s.changedCount; ++i)
            parts[count++] = partOf(s.changed[i]);
    }
    s.clearChanged();
    RECT caret{};
    const bool caretShown = caretRectOnSurface(w, &caret);
    if (!isEmpty(w->caretPresented)) parts[count++] = partOf(w->caretPresented);
    if (caretShown) {
        parts[count++] = partOf(caret);
        invert(s, caret);
    }
    display::backend().present(w->surfaceId, s.width, s.height, s.pixels.data(), parts, count);
    if (caretShown) invert(s, caret);
    w->caretPresented = caretShown ? intersect(caret, RECT{0, 0, s.width, s.height}) : RECT{};
}

// The surface as shown: the caret drawn in when it is on in this window.
const gdi::Surface& composedOf(Window* top) {
    RECT r;
    if (!caretRectOnSurface(top, &r)) return *top->surface;
    if (!top->composed) top->composed = std::make_unique<gdi::Surface>();
    *top->composed = *top->surface;
    applyCaret(top, *top->composed);
    return *top->composed;
}

} // namespace

void createSurfaceFor(Window* w) {
    const int cw = rectWidth(w->client), ch = rectHeight(w->client);
    w->surface = std::make_unique<gdi::Surface>();
    w->surface->resize(std::max(cw, 0), std::max(ch, 0));
    w->caretPresented = RECT{};
    const RECT cr = clientRectOnScreen(w);
    w->surfaceId =
        display::backend().createSurface(cr.left, cr.top, std::max(cw, 1), std::max(ch, 1));
    if (!w->text.empty()) display::backend().setTitle(w->surfaceId, text::ansiToUtf8(w->text));
}

void syncSurface(Window* w) {
    if (!w || w->parent != 0 || !w->surface) return;
    const int cw = std::max(rectWidth(w->client), 0), ch = std::max(rectHeight(w->client), 0);
    if (w->surface->width != cw || w->surface->height != ch) {
        w->surface->resize(cw, ch);
        w->surface->dirty = true;
    }
    const RECT cr = clientRectOnScreen(w);
    if (w->surfaceId)
        display::backend().moveSurface(w->surfaceId, cr.left, cr.top, std::max(cw, 1),
                                       std::max(ch, 1));
}

void destroySurfaceFor(Window* w) {
    if (w->surfaceId && display::hasBackend()) display::backend().destroySurface(w->surfaceId);
    w->surfaceId = 0;
    w->surface.reset();
    w->composed.reset();
}

void presentDirty() {
    UserState& s = core();
    bool presented = false;
    for (HWND h : s.topLevels) {
        Window* w = findWindow(h);
        if (!w || !w->surface || !w->surfaceId) continue;
        if (!w->surface->dirty && !w->needsPresent) continue;
        if (!(w->style & WS_VISIBLE)) continue; // presented when shown
        w->needsPresent = false;
        present(w);
        presented = true;
    }
    if (!presented) return;
    UserState& t = core();
    t.lastFrameMs = display::backend().nowMs();
    t.framePresented = true;
}

void presentDrawnNow() {
    if (display::backend().pacesDrawnFrames() && !frameDue()) return;
    presentDirty();
}

bool frameDue() {
    const int interval = display::backend().frameIntervalMs();
    if (interval <= 0) return true;
    const UserState& s = core();
    if (!s.framePresented) return true;
    return display::backend().nowMs() - s.lastFrameMs >= std::uint32_t(interval);
}

display::SurfaceId surfaceOf(HWND topLevel) {
    Window* w = findWindow(topLevel);
    return w ? w->surfaceId : 0;
}

HWND windowOfSurface(display::SurfaceId id) {
    if (id == 0) return 0;
    for (HWND h : core().topLevels) {
        Window* w = findWindow(h);
        if (w && w->surfaceId == id) return h;
    }
    return 0;
}

const gdi::Surface* windowPixels(HWND topLevel) {
    flushPaints();
    Window* w = findWindow(topLevelOf(topLevel));
    if (!w || !w->surface) return nullptr;
    return &composedOf(w);
}

} // namespace user
