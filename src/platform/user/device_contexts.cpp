// Device contexts of windows: bound to the top-level window's surface at the
// window's offset, clipped to what of it can be seen. CS_OWNDC windows keep
// one DC with its selected objects; the others borrow one from a pool and get
// it with the default state. What a DC got outside a paint draws is on the
// screen when it is released, as drawing through a window DC was at once.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/caret_state.h"
#include "platform/user/controls/controls.h"
#include "platform/user/nonclient.h"
#include "platform/user/paint.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_scroll.h"

namespace user {

namespace {

// Hands out drawing contexts and takes them back. A window with CS_OWNDC gets its permanent DC,
// rebound to the current placement on each request; other requests go through lendDC, which takes
// a DC from the free pool or creates one, binds it and records the borrower. Release looks that
// record up and returns the DC to the pool. BeginPaint builds on the same path, with the update
// rectangle as an extra clip, and EndPaint releases what it got. DCs without a window are bound to
// a shared 1 by 1 surface with an empty clip.
gdi::Surface* screenSurface() {
    auto& s = core().screenSurface;
    if (!s) {
        s = std::make_unique<gdi::Surface>();
        s->resize(1, 1);
    }
    return s.get();
}

bool usesOwnDC(const Window* w) {
    return w->cls && (w->cls->wc.style & CS_OWNDC) && w->ownDC;
}

void bindToPlacement(HDC hdc, const Placement& p, const RECT* clipLocal) {
    RECT clip = p.clip;
    // The extra clip comes in local coordinates and is moved to the surface's: with the origin at
    // (10, 20), {0, 0, 5, 5} becomes {10, 20, 15, 25}. Intersecting means it can narrow the
    // visible part but not widen it.
    if (clipLocal) clip = intersect(clip, offset(*clipLocal, p.origin.x, p.origin.y));
    gdi::bindSurfaceDC(hdc, p.top->surface.get(), p.origin.x, p.origin.y, clip);
}

HDC borrowDC() {
    UserState& s = core();
    if (!s.freeDCs.empty()) {
        const HDC h = s.freeDCs.back();
        s.freeDCs.pop_back();
        return h;
    }
    return gdi::createSurfaceDC(screenSurface(), 0, 0, RECT{});
}

HDC lendDC(HWND hwnd, const Placement* p, const RECT* clipLocal) {
    const HDC hdc = borrowDC();
    if (!hdc) return 0;
    if (p)
        bindToPlacement(hdc, *p, clipLocal);
    else
        gdi::bindSurfaceDC(hdc, screenSurface(), 0, 0, RECT{});
    // A pooled DC may still carry the last borrower's objects and colours, so it is reset before
    // it is lent.
    gdi::resetDCState(hdc);
    core().lentDCs[hdc] = hwnd;
    return hdc;
}

bool giveBack(HDC hdc) {
    UserState& s = core();
    const auto it = s.lentDCs.find(hdc);
    // A DC that is not on loan is ignored, so a second release cannot put the same handle into the
    // pool twice.
    if (it == s.lentDCs.end()) return false;
    s.lentDCs.erase(it);
    // Points the idle DC away from the window's surface before it goes into the pool.
    gdi::bindSurfaceDC(hdc, screenSurface(), 0, 0, RECT{});
    s.freeDCs.push_back(hdc);
    return true;
}

gdi::Surface* surfaceFor(HWND hwnd) {
    Window* top = findWindow(topLevelOf(hwnd));
    return top ? top->surface.get() : nullptr;
}

// Outside a paint: remembers how much the window's surface had been drawn on.
void noteDrawingsAtGet(HWND hwnd, HDC hdc) {
    if (!hdc || hwnd == 0 || core().paintDepth > 0) return;
    if (const gdi::Surface* s = surfaceFor(hwnd)) core().drawingsAtGet.emplace(hdc, s->drawings);
}

// Presents the window's surface when the DC drew on it since it was got.
void presentIfDrawn(HWND hwnd, HDC hdc) {
    UserState& s = core();
    const auto it = s.drawingsAtGet.find(hdc);
    if (it == s.drawingsAtGet.end()) return;
    const std::uint64_t before = it->second;
    s.drawingsAtGet.erase(it);
    const gdi::Surface* surface = surfaceFor(hwnd);
    if (surface && surface->drawings != before) presentDrawnNow();
}

} // namespace

// Needs the client rectangle and the surface, so CreateWindowEx calls it after WM_NCCALCSIZE. If
// there is no placement, ownDC stays unset and the window borrows from the pool.
void createOwnDC(Window* w) {
    Placement p;
    if (!clientPlacement(w, &p)) return;
    w->ownDC = gdi::createSurfaceDC(p.top->surface.get(), p.origin.x, p.origin.y, p.clip);
}

// Placement changes with the window's position, so the whole subtree is walked; the selected
// objects of each own DC are left alone.
void rebindOwnDCs(Window* w) {
    if (!w) return;
    Placement p;
    if (w->ownDC && clientPlacement(w, &p)) bindToPlacement(w->ownDC, p, nullptr);
    for (HWND c : w->children)
        rebindOwnDCs(findWindow(c));
}

HDC clientDC(HWND hwnd, const RECT* clipClient) {
    if (hwnd == 0) return lendDC(0, nullptr, nullptr);
    Window* w = findWindow(hwnd);
    Placement p;
    if (!w || !clientPlacement(w, &p)) return 0;
    if (usesOwnDC(w)) {
        bindToPlacement(w->ownDC, p, clipClient);
        return w->ownDC;
    }
    return lendDC(hwnd, &p, clipClient);
}

void releaseClientDC(HWND hwnd, HDC hdc) {
    Window* w = findWindow(hwnd);
    if (w && w->ownDC == hdc) {
        // An own DC is kept, not pooled. Rebinding without a local clip removes the update clip
        // that BeginPaint set.
        rebindOwnDCs(w);
        return;
    }
    giveBack(hdc);
}

HDC getWindowDC(HWND hwnd) {
    Window* w = findWindow(hwnd);
    Placement p;
    if (!w || !windowPlacement(w, &p)) return 0;
    // Always borrowed, even for CS_OWNDC windows, because the own DC is bound to the client area
    // and this one covers the whole window.
    return lendDC(hwnd, &p, nullptr);
}

void releaseWindowDC(HWND, HDC hdc) {
    giveBack(hdc);
}

void redrawWindowScrollBars(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w || !(w->style & (WS_VSCROLL | WS_HSCROLL)) || w->parent == 0) return;
    const HDC hdc = getWindowDC(hwnd);
    if (!hdc) return;
    paintWindowScrollBars(hwnd, hdc);
    releaseWindowDC(hwnd, hdc);
}

} // namespace user

HDC GetDC(HWND hwnd) {
    const HDC hdc = user::clientDC(hwnd, nullptr);
    user::noteDrawingsAtGet(hwnd, hdc);
    return hdc;
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (hdc == 0) return 0;
    user::releaseClientDC(hwnd, hdc);
    user::presentIfDrawn(hwnd, hdc);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    user::Window* w = user::findWindow(hwnd);
    if (!w || ps == nullptr) return 0;
    *ps = PAINTSTRUCT{};
    HideCaret(hwnd);
    if (w->ncDirty) {
        w->ncDirty = false;
        user::setUpdate(w, w->update, false);
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = user::findWindow(hwnd))) return 0;
    }
    const RECT update = w->update;
    const bool erase = w->erase;
    user::clearUpdate(w); // validated: what the program invalidates from here on stays
    const HDC hdc = user::clientDC(hwnd, &update);
    if (!hdc) return 0;
    ++user::core().paintDepth;
    ps->hdc = hdc;
    ps->rcPaint = update;
    if (erase && !user::isEmpty(update))
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) == 0 ? TRUE : FALSE;
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) {
        user::releaseClientDC(hwnd, ps->hdc);
        if (user::core().paintDepth > 0) --user::core().paintDepth;
    }
    ShowCaret(hwnd);
}
