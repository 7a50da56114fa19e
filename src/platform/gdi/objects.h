// The GDI object table: every handle the graphics calls give out (device
// contexts, fonts, brushes, pens, bitmaps, icons) lives here.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <memory>
#include <variant>
#include <vector>

namespace gdi {

struct RealizedFont;

// The attributes of a device context that SaveDC keeps.
struct DcAttributes {
    HFONT font = 0;
    HBRUSH brush = 0;
    HPEN pen = 0;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT brushOrg;
    POINT position;    // current position of MoveTo/LineTo, logical
    POINT viewportOrg; // added to the base origin
    bool hasClip = false;
    RECT clip; // device coordinates, when hasClip
};

struct DcObject {
    bool memory = false;
    Surface* surface = nullptr; // a window's surface (not for memory DCs)
    int baseX = 0;              // logical origin on the surface
    int baseY = 0;
    RECT baseClip;      // visible part of the surface, device coordinates
    HBITMAP bitmap = 0; // memory DCs: the selected bitmap
    DcAttributes attr;
    std::vector<DcAttributes> saved;
};

struct FontObject {
    LOGFONT lf;
    RealizedFont* realized = nullptr; // filled on first use, owned by the font cache
};

struct BrushObject {
    bool null = false;
    COLORREF colour = 0;
};

struct PenObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct BitmapObject {
    Surface surface;
    HDC selectedIn = 0;
};

struct IconObject {
    IconImage image;
};

enum class ObjectKind { Dc, Font, Brush, Pen, Bitmap, Icon };

struct Object {
    bool stock = false;
    bool deleted = false; // deleted by the program while still selected somewhere
    int refs = 0;         // selections (current and saved) in device contexts
    std::variant<DcObject, FontObject, BrushObject, PenObject, BitmapObject, IconObject> data;

    ObjectKind kind() const { return static_cast<ObjectKind>(data.index()); }
};

// Handles of the stock objects: 0x20 plus the stock index, clear of the
// small numbers (1 to 0x1F) that callers pass for system colours (COLOR_xxx + 1)
// and stock-object numbers, so neither is ever taken for an object.
constexpr HGDIOBJ stockHandle(int index) {
    return HGDIOBJ(0x20 + index);
}
// The 1x1 bitmap every memory DC starts with.
constexpr HGDIOBJ defaultBitmapHandle = 0x31;
// Objects the program makes are numbered from here.
constexpr HGDIOBJ firstObjectHandle = 0x40;

class ObjectTable {
  public:
    ObjectTable();

    // 0 when the table is full.
    HGDIOBJ add(Object object);
    // The object of a handle that the program may still use (not deleted), or null.
    Object* find(HGDIOBJ handle);
    // Also finds objects that were deleted while selected (for the DCs that hold them).
    Object* findAny(HGDIOBJ handle);
    template <class T> T* get(HGDIOBJ handle) {
        Object* o = find(handle);
        return o ? std::get_if<T>(&o->data) : nullptr;
    }
    template <class T> T* getAny(HGDIOBJ handle) {
        Object* o = findAny(handle);
        return o ? std::get_if<T>(&o->data) : nullptr;
    }

    void addRef(HGDIOBJ handle);
    // Drops a selection; frees an object deleted meanwhile once nothing holds it.
    void release(HGDIOBJ handle);
    // Frees the slot at once.
    void erase(HGDIOBJ handle);
    // Frees everything but the stock objects.
    void clear();

  private:
    void makeStock();

    std::vector<std::unique_ptr<Object>> slots_;
    unsigned next_ = firstObjectHandle;
};

} // namespace gdi
