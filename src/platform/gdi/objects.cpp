/*
 * Keeps the graphics objects in a table indexed by handle and implements the calls that create and
 * delete brushes, pens and other objects. Stock objects fill fixed low slots when the table is
 * built and survive every deletion. For the others a count of selections decides when they go:
 * DeleteObject only marks an object that is still selected, and the release of the last selection
 * frees it. Font objects point into the font cache, so the table is cleared before the fonts are.
 */
#include "platform/gdi/objects.h"

#include "platform/gdi/leak_check.h"
#include "platform/gdi/state.h"

#include <cstring>

namespace gdi {

namespace {

constexpr unsigned tableSize = 0x10000;

LOGFONT stockFont(const char* face, int height, int weight, BYTE pitchAndFamily, BYTE charSet = 0) {
    LOGFONT lf;
    lf.lfHeight = std::int16_t(height);
    lf.lfWeight = std::int16_t(weight);
    lf.lfPitchAndFamily = pitchAndFamily;
    lf.lfCharSet = charSet;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

} // namespace

namespace {

// Closes the font files when the process ends. The tables themselves stay,
// so that a DC deleted from some other part's teardown is still handled.
// Only where a leak checker looks (leak_check.h).
struct FontTeardown {
    // Clearing the objects first drops every pointer to a realized font before the font cache
    // closes.
    ~FontTeardown() {
        State& s = state();
        s.objects.clear();
        s.fonts.close();
    }
};

} // namespace

// The state is allocated once and not deleted, so the teardown's own call of state() at exit still
// gets a live object.
State& state() {
    static State* s = new State;
    if constexpr (leakCheckAtExit) {
        static FontTeardown teardown;
    }
    return *s;
}

// The table grows with the handles given out, which rise from the first: a
// process of a few objects touches a few hundred slots, not all 65,536.
ObjectTable::ObjectTable() : slots_(firstObjectHandle) {
    makeStock();
}

// Writes slots without growing the table: the 64 that the constructor made reach past the stock
// handles and defaultBitmapHandle (0x31).
void ObjectTable::makeStock() {
    auto put = [this](HGDIOBJ h, auto data) {
        slots_[h] = std::make_unique<Object>(Object{true, false, 0, std::move(data)});
    };
    auto brush = [](COLORREF c) { return BrushObject{false, c}; };
    put(stockHandle(WHITE_BRUSH), brush(RGB(255, 255, 255)));
    put(stockHandle(LTGRAY_BRUSH), brush(RGB(192, 192, 192)));
    put(stockHandle(GRAY_BRUSH), brush(RGB(128, 128, 128)));
    put(stockHandle(DKGRAY_BRUSH), brush(RGB(64, 64, 64)));
    put(stockHandle(BLACK_BRUSH), brush(RGB(0, 0, 0)));
    put(stockHandle(NULL_BRUSH), BrushObject{true, 0});
    put(stockHandle(WHITE_PEN), PenObject{PS_SOLID, 1, RGB(255, 255, 255)});
    put(stockHandle(BLACK_PEN), PenObject{PS_SOLID, 1, RGB(0, 0, 0)});
    put(stockHandle(NULL_PEN), PenObject{PS_NULL, 1, 0});
    constexpr BYTE fixed = FIXED_PITCH | FF_MODERN;
    constexpr BYTE variable = VARIABLE_PITCH | FF_SWISS;
    put(stockHandle(OEM_FIXED_FONT), FontObject{stockFont("Terminal", 12, FW_NORMAL, fixed, 255)});
    put(stockHandle(ANSI_FIXED_FONT), FontObject{stockFont("Courier", 13, FW_NORMAL, fixed)});
    put(stockHandle(ANSI_VAR_FONT),
        FontObject{stockFont("MS Sans Serif", 13, FW_NORMAL, variable)});
    put(stockHandle(SYSTEM_FONT),
        FontObject{stockFont("System", systemFontCell, FW_BOLD, variable)});
    put(stockHandle(DEVICE_DEFAULT_FONT),
        FontObject{stockFont("System", systemFontCell, FW_BOLD, variable)});
    put(stockHandle(SYSTEM_FIXED_FONT), FontObject{stockFont("Fixedsys", 15, FW_NORMAL, fixed)});
    BitmapObject one;
    one.surface.resize(1, 1, 0x000000);
    // GetStockObject does not give this one out, as its handle lies outside the stock numbers.
    put(defaultBitmapHandle, std::move(one));
}

// Searches onward from the handle after the last one given out, so a freed handle is not reused
// until the numbering wraps from 0xFFFF to 0x40. The loop runs 65,472 times at most, once for each
// handle from 0x40 up.
HGDIOBJ ObjectTable::add(Object object) {
    for (unsigned tries = firstObjectHandle; tries < tableSize; ++tries) {
        unsigned h = next_;
        next_ = next_ + 1 < tableSize ? next_ + 1 : firstObjectHandle;
        // Growing moves only the unique_ptrs; an Object* obtained earlier stays valid.
        if (h >= slots_.size()) slots_.resize(std::size_t(h) + 1);
        if (!slots_[h]) {
            slots_[h] = std::make_unique<Object>(std::move(object));
            return HGDIOBJ(h);
        }
    }
    return 0;
}

Object* ObjectTable::findAny(HGDIOBJ handle) {
    return handle && handle < slots_.size() ? slots_[handle].get() : nullptr;
}

// Hides objects marked deleted, so the program's handle is dead at once while DCs still reach the
// object through findAny.
Object* ObjectTable::find(HGDIOBJ handle) {
    Object* o = findAny(handle);
    return o && !o->deleted ? o : nullptr;
}

void ObjectTable::addRef(HGDIOBJ handle) {
    if (Object* o = findAny(handle)) ++o->refs;
}

// A pen selected once and then deleted has refs 1 and deleted set; this call takes refs to 0 and
// empties the slot. An object not marked deleted stays at 0, ready to be selected again.
void ObjectTable::release(HGDIOBJ handle) {
    Object* o = findAny(handle);
    if (!o) return;
    if (o->refs > 0) --o->refs;
    if (o->refs == 0 && o->deleted && !o->stock) slots_[handle].reset();
}

// Does not look at refs: callers must know that no DC still holds the handle.
void ObjectTable::erase(HGDIOBJ handle) {
    Object* o = findAny(handle);
    if (o && !o->stock) slots_[handle].reset();
}

void ObjectTable::clear() {
    for (auto& slot : slots_) {
        if (!slot) continue;
        if (!slot->stock) {
            slot.reset();
            continue;
        }
        // The DCs that held the stock objects are gone by the end of this loop, so their
        // selections must not count any more; the realized fonts are about to go as well.
        slot->refs = 0;
        if (auto* f = std::get_if<FontObject>(&slot->data)) f->realized = nullptr;
        if (auto* b = std::get_if<BitmapObject>(&slot->data)) b->selectedIn = 0;
    }
    // Numbering starts again at 0x40, so handles from before the clear may come to name new
    // objects.
    next_ = firstObjectHandle;
}

void resetGdi() {
    State& s = state();
    s.objects.clear();
    s.fonts.clear();
}

// False for a null brush, a deleted brush or a handle of another kind, with *colour left
// untouched. Pass a null colour to ask only whether the brush paints.
bool brushColour(HBRUSH brush, COLORREF* colour) {
    auto* b = objects().get<BrushObject>(brush);
    if (!b || b->null) return false;
    if (colour) *colour = b->colour;
    return true;
}

} // namespace gdi

HGDIOBJ GetStockObject(int index) {
    if (index < WHITE_BRUSH || index > SYSTEM_FIXED_FONT) return 0;
    HGDIOBJ h = gdi::stockHandle(index);
    // A number within the range that makeStock did not fill has an empty slot and gives 0.
    return gdi::objects().find(h) ? h : 0;
}

// Deleting a stock object reports success and changes nothing. A second delete of an object that
// is still selected returns FALSE, because find() no longer shows it.
BOOL DeleteObject(HGDIOBJ object) {
    gdi::ObjectTable& table = gdi::objects();
    gdi::Object* o = table.find(object);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    // DCs go with DeleteDC and icons with their own call.
    if (o->kind() == gdi::ObjectKind::Dc || o->kind() == gdi::ObjectKind::Icon) return FALSE;
    // Still selected into a DC: it goes when the last DC lets go of it.
    if (o->refs > 0)
        o->deleted = true;
    else
        table.erase(object);
    return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ object) {
    // Solid brushes have no pattern to align again; the call only confirms a brush.
    return gdi::objects().get<gdi::BrushObject>(object) ? TRUE : FALSE;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return gdi::objects().add(
        gdi::Object{false, false, 0, gdi::BrushObject{false, colour & 0x00FFFFFF}});
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    // Dashed styles are drawn dotted; unknown ones solid.
    if (style == PS_DASH || style == PS_DASHDOT || style == PS_DASHDOTDOT) style = PS_DOT;
    // Only solid, dotted and null pens remain after this: PS_DASHDOT with width 0 becomes PS_DOT
    // with width 1.
    if (style != PS_DOT && style != PS_NULL) style = PS_SOLID;
    if (width < 1) width = 1;
    return gdi::objects().add(
        gdi::Object{false, false, 0, gdi::PenObject{style, width, colour & 0x00FFFFFF}});
}
