// Icons: images with an alpha channel, drawn blended.
#include "platform/gdi/raster.h"
#include "platform/gdi/state.h"

namespace gdi {

namespace {
constexpr int largestIconSide = 256;
}

// The pixels are copied, so the caller keeps its buffer, which must hold width * height values.
// Bad sizes and a full object table both give 0.
HICON createIcon(int width, int height, const std::uint32_t* argb) {
    if (!argb || width <= 0 || height <= 0 || width > largestIconSide || height > largestIconSide)
        return 0;
    IconObject icon;
    icon.image.width = width;
    icon.image.height = height;
    icon.image.argb.assign(argb, argb + std::size_t(width) * height);
    return objects().add(Object{false, false, 0, std::move(icon)});
}

// The pointer leads into the object table and is good only until the icon is destroyed.
const IconImage* iconImage(HICON icon) {
    auto* o = objects().get<IconObject>(icon);
    return o ? &o->image : nullptr;
}

void destroyIcon(HICON icon) {
    // The typed lookup comes first so that a handle of another kind is left alone.
    if (objects().get<IconObject>(icon)) objects().erase(icon);
}

void drawIconImage(HDC hdc, int x, int y, HICON icon) {
    DcObject* dc = findDc(hdc);
    const IconImage* image = iconImage(icon);
    if (!dc || !image) return;
    Target t = targetOf(*dc);
    if (!t.valid()) return;
    // 0LL makes the sum 64 bits wide, so adding the origin cannot overflow before the clamp.
    int x0 = clampCoord(0LL + clampCoord(x) + t.ox);
    int y0 = clampCoord(0LL + clampCoord(y) + t.oy);
    // Cutting to the clip once keeps both loops inside the image: with x0 at -4 and the clip
    // starting at 0, reading begins in column 4.
    RECT r = intersect(t.clip, RECT{x0, y0, x0 + image->width, y0 + image->height});
    for (int yy = r.top; yy < r.bottom; ++yy)
        for (int xx = r.left; xx < r.right; ++xx) {
            std::uint32_t p = image->argb[std::size_t(yy - y0) * image->width + (xx - x0)];
            if (unsigned a = p >> 24) blend(t.pixel(xx, yy), p & 0x00FFFFFF, a);
        }
    t.surface->markChanged(r);
}

} // namespace gdi
