// Snapshots of surfaces as PNG files (RGB, 8 bits a channel).
#include "platform/gdi/surface.h"

#include <png.h>

#include <vector>

namespace gdi {

// The shifts below take red, green and blue by value, so 0x00123456 gives the bytes 0x12, 0x34,
// 0x56 whatever the machine's byte order. Dimensions of 0 or less, or too few pixels, return false
// before a file is touched.
bool writePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < std::size_t(surface.width) * surface.height)
        return false;
    std::vector<png_byte> rgb(std::size_t(surface.width) * surface.height * 3);
    for (std::size_t i = 0; i < std::size_t(surface.width) * surface.height; ++i) {
        std::uint32_t p = surface.pixels[i];
        rgb[3 * i] = png_byte(p >> 16);
        rgb[3 * i + 1] = png_byte(p >> 8);
        rgb[3 * i + 2] = png_byte(p);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(surface.width);
    image.height = png_uint_32(surface.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that rows follow each other without padding.
    bool ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace gdi
