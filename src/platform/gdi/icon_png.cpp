/*
 * Writes icon pixels to a PNG through libpng's simplified interface and scales icons by picking
 * source pixels. Both functions check that the pixel array covers the stated size before they read
 * it, so an image that fails is refused or answered with a default-built one.
 */
#include "platform/gdi/icon_png.h"

#include <png.h>

namespace gdi {

bool writeIconPng(const IconImage& icon, const char* path) {
    const std::size_t count = std::size_t(icon.width) * std::size_t(icon.height);
    if (!path || icon.width <= 0 || icon.height <= 0 || icon.argb.size() < count) return false;
    std::vector<png_byte> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = icon.argb[i];
        // The casts keep the low byte, and alpha moves from first to last: 0x80FF4020 becomes FF
        // 40 20 80.
        rgba[4 * i] = png_byte(p >> 16);
        rgba[4 * i + 1] = png_byte(p >> 8);
        rgba[4 * i + 2] = png_byte(p);
        rgba[4 * i + 3] = png_byte(p >> 24);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(icon.width);
    image.height = png_uint_32(icon.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    const bool ok = png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

IconImage resizedIcon(const IconImage& icon, int size) {
    IconImage out;
    if (size <= 0 || icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() < std::size_t(icon.width) * std::size_t(icon.height))
        return out;
    out.width = out.height = size;
    out.argb.resize(std::size_t(size) * std::size_t(size));
    for (int y = 0; y < size; ++y) {
        // Doubling keeps the half-pixel centre in integers. From 2 rows to 4, y = 0 to 3 gives 0,
        // 0, 1, 1. The result stays below icon.height, so no clamp is needed.
        const int sy = int((2 * std::int64_t(y) + 1) * icon.height / (2 * std::int64_t(size)));
        for (int x = 0; x < size; ++x) {
            const int sx = int((2 * std::int64_t(x) + 1) * icon.width / (2 * std::int64_t(size)));
            out.argb[std::size_t(y) * std::size_t(size) + std::size_t(x)] =
                icon.argb[std::size_t(sy) * std::size_t(icon.width) + std::size_t(sx)];
        }
    }
    return out;
}

} // namespace gdi
