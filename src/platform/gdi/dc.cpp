// Device contexts: creation, selected objects, saved states, attributes.
#include "platform/gdi/raster.h"
#include "platform/gdi/state.h"

#include <utility>

namespace gdi {

namespace {

// Each kept copy of the attributes, live or saved, owns one reference to each of its three
// objects; dropAttributes() gives them back. A memory DC's bitmap is counted separately.
void holdAttributes(const DcAttributes& a) {
    objects().addRef(a.font);
    objects().addRef(a.brush);
    objects().addRef(a.pen);
}

void dropAttributes(const DcAttributes& a) {
    objects().release(a.font);
    objects().release(a.brush);
    objects().release(a.pen);
}

// Takes no references: the caller must hold them once the attributes are installed in a DC.
DcAttributes defaultAttributes() {
    DcAttributes a;
    a.font = stockHandle(SYSTEM_FONT);
    a.brush = stockHandle(WHITE_BRUSH);
    a.pen = stockHandle(BLACK_PEN);
    return a;
}

// The references are taken before the DC is moved into the table. When no handle can be given, dc
// has already been moved from, so the defaults are released instead; this balances only because
// both callers pass a DC with default attributes.
HDC addDc(DcObject dc) {
    holdAttributes(dc.attr);
    HDC h = objects().add(Object{false, false, 0, std::move(dc)});
    if (!h) dropAttributes(defaultAttributes());
    return h;
}

// Gives back the references of each saved state and of the live one before the defaults are
// installed with their own. The surface, its base origin and clip, and a memory DC's bitmap are
// left alone.
void resetState(DcObject& dc) {
    for (const DcAttributes& a : dc.saved)
        dropAttributes(a);
    dc.saved.clear();
    dropAttributes(dc.attr);
    dc.attr = defaultAttributes();
    holdAttributes(dc.attr);
}

} // namespace

DcObject* findDc(HDC hdc) {
    return objects().get<DcObject>(hdc);
}

// Only the pointer to the surface is kept, so the surface must outlive its use through this DC or
// be replaced with bindSurfaceDC().
HDC createSurfaceDC(Surface* surface, int originX, int originY, RECT clip) {
    DcObject dc;
    dc.surface = surface;
    dc.baseX = originX;
    dc.baseY = originY;
    dc.baseClip = clip;
    dc.attr = defaultAttributes();
    return addDc(std::move(dc));
}

void bindSurfaceDC(HDC hdc, Surface* surface, int originX, int originY, RECT clip) {
    DcObject* dc = findDc(hdc);
    // Memory DCs are passed over, since what they draw on is their selected bitmap.
    if (!dc || dc->memory) return;
    dc->surface = surface;
    dc->baseX = originX;
    dc->baseY = originY;
    dc->baseClip = clip;
    // A clip of the earlier binding would be in the wrong place now; the
    // rest (objects, colours, modes, viewport origin) stays, as own DCs keep it.
    dc->attr.hasClip = false;
    // The saved states lose their clip too, or a later RestoreDC() would bring back one that
    // belongs to the earlier binding.
    for (DcAttributes& a : dc->saved)
        a.hasClip = false;
}

void resetDCState(HDC hdc) {
    if (DcObject* dc = findDc(hdc)) resetState(*dc);
}

} // namespace gdi

HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !gdi::findDc(hdc)) return 0;
    gdi::DcObject dc;
    dc.memory = true;
    dc.bitmap = gdi::defaultBitmapHandle;
    dc.attr = gdi::defaultAttributes();
    HDC h = gdi::addDc(std::move(dc));
    // The bitmap's reference is taken only once the DC has a handle, so a failed creation has
    // nothing to undo here. DeleteDC() or the selection of another bitmap releases it.
    if (h) gdi::objects().addRef(gdi::defaultBitmapHandle);
    return h;
}

BOOL DeleteDC(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    for (const gdi::DcAttributes& a : dc->saved)
        gdi::dropAttributes(a);
    gdi::dropAttributes(dc->attr);
    if (dc->memory && dc->bitmap) {
        // The bitmap may outlive this DC; were selectedIn left at the dead handle, SelectObject()
        // would refuse it to other DCs.
        if (auto* bm = gdi::objects().getAny<gdi::BitmapObject>(dc->bitmap);
            bm && bm->selectedIn == hdc)
            bm->selectedIn = 0;
        gdi::objects().release(dc->bitmap);
    }
    // Comes last because dc points into the object that is erased here.
    gdi::objects().erase(hdc);
    return TRUE;
}

// Fonts, brushes and pens share the exchange at the end through slot, while bitmaps are handled
// whole in their own case. The result is the handle selected before, or 0 when nothing was
// changed.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    gdi::Object* o = gdi::objects().find(object);
    if (!dc || !o) return 0;
    HGDIOBJ* slot = nullptr;
    switch (o->kind()) {
    case gdi::ObjectKind::Font: slot = &dc->attr.font; break;
    case gdi::ObjectKind::Brush: slot = &dc->attr.brush; break;
    case gdi::ObjectKind::Pen: slot = &dc->attr.pen; break;
    case gdi::ObjectKind::Bitmap: {
        // Only memory DCs take bitmaps, and a bitmap is in one DC at a time.
        if (!dc->memory) return 0;
        auto& bm = std::get<gdi::BitmapObject>(o->data);
        // Stock bitmaps are exempt and never record a DC, so the default bitmap can be selected in
        // several memory DCs at once.
        if (!o->stock && bm.selectedIn && bm.selectedIn != hdc) return 0;
        HBITMAP old = dc->bitmap;
        if (old == object) return old;
        // The old bitmap is marked free before its reference goes, since the release may be its
        // last.
        if (auto* oldBm = gdi::objects().getAny<gdi::BitmapObject>(old);
            oldBm && oldBm->selectedIn == hdc)
            oldBm->selectedIn = 0;
        if (!o->stock) bm.selectedIn = hdc;
        gdi::objects().addRef(object);
        dc->bitmap = object;
        gdi::objects().release(old);
        return old;
    }
    default: return 0;
    }
    HGDIOBJ old = *slot;
    if (old == object) return old;
    // The new object is held before the old one is released, so the DC never names an object it
    // has no reference to.
    gdi::objects().addRef(object);
    *slot = object;
    gdi::objects().release(old);
    return old;
}

// The saved state holds the selected font, brush and pen, the colours and
// modes, the origins and the clip; a memory DC's bitmap stays as it is.
int SaveDC(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    // The pushed copy needs references of its own, because the live attributes keep theirs and may
    // change objects afterwards.
    gdi::holdAttributes(dc->attr);
    dc->saved.push_back(dc->attr);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return FALSE;
    int depth = int(dc->saved.size());
    // With three saved states, -1 gives level 3 and -3 gives level 1. A value of 0, or one beyond
    // the depth, is refused before anything changes.
    int level = saved < 0 ? depth + 1 + saved : saved; // -1: the latest
    if (level < 1 || level > depth) return FALSE;
    // States above the wanted level are discarded with their references. Restoring level 1 of 3
    // drops the third and second, then takes the first and leaves the stack empty.
    while (int(dc->saved.size()) > level) {
        gdi::dropAttributes(dc->saved.back());
        dc->saved.pop_back();
    }
    gdi::dropAttributes(dc->attr);
    // For this reason neither holdAttributes() nor dropAttributes() is called for the saved copy;
    // either would upset the count.
    dc->attr = dc->saved.back(); // takes over the references of the saved copy
    dc->saved.pop_back();
    return TRUE;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    gdi::Target before = gdi::targetOf(*dc);
    // The clip is stored in device coordinates, so a later change of the viewport origin does not
    // move it. Repeated calls can only make it smaller.
    RECT r = before.toDevice(gdi::normalised(left, top, right, bottom));
    dc->attr.clip = dc->attr.hasClip ? gdi::intersect(dc->attr.clip, r) : r;
    dc->attr.hasClip = true;
    // The target is worked out again because the first one was taken before the clip changed.
    gdi::Target after = gdi::targetOf(*dc);
    return gdi::isEmpty(after.clip) || !after.surface ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC hdc, RECT* rect) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc || !rect) return 0;
    // The clip is in device coordinates and the caller gets logical ones: a left edge of 30 with
    // an origin of 20 is reported as 10.
    gdi::Target t = gdi::targetOf(*dc);
    if (!t.surface || gdi::isEmpty(t.clip)) {
        *rect = RECT{};
        return NULLREGION;
    }
    *rect = RECT{t.clip.left - t.ox, t.clip.top - t.oy, t.clip.right - t.ox, t.clip.bottom - t.oy};
    return SIMPLEREGION;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    return gdi::packPoint(
        std::exchange(dc->attr.viewportOrg, POINT{gdi::clampCoord(x), gdi::clampCoord(y)}));
}

DWORD GetViewportOrg(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    return gdi::packPoint(dc->attr.viewportOrg);
}

DWORD SetBrushOrg(HDC hdc, int x, int y) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return 0;
    return gdi::packPoint(std::exchange(dc->attr.brushOrg, POINT{x, y}));
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return CLR_INVALID;
    // Dropping the top byte keeps a stored colour from ever being equal to CLR_INVALID, which
    // therefore always means a bad DC.
    return std::exchange(dc->attr.textColour, colour & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    return dc ? dc->attr.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->attr.bkColour, colour & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    return dc ? dc->attr.bkColour : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    // An unknown mode leaves the current one in force, and 0 is neither of the two valid modes.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->attr.bkMode, mode);
}

int GetBkMode(HDC hdc) {
    gdi::DcObject* dc = gdi::findDc(hdc);
    return dc ? dc->attr.bkMode : 0;
}
