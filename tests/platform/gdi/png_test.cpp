/*
 * Writes a surface as a PNG file and reads it back through libpng's simplified API to compare each
 * pixel, then checks that an empty surface, an unreachable path and a null path are reported as
 * false.
 */
#include "gdi_test_support.h"

#include "fixture/fixture.h"

#include <png.h>

#include <vector>

namespace {

using gditest::GdiTest;

using Png = GdiTest;

TEST_F(Png, WrittenPixelsReadBackUnchanged) {
    fixture::TempDir dir;
    gdi::Surface s;
    s.resize(5, 3, 0xFFFFFF);
    // Each channel steps by its own amount, so swapped channels would show: pixel 1 is 0x410203,
    // pixel 14 is 0x4E1C2A.
    for (int i = 0; i < 15; ++i)
        s.pixels[i] = std::uint32_t(i * 0x010203 + 0x400000);
    std::string path = dir / "snap.png";
    ASSERT_TRUE(gdi::writePng(s, path.c_str()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    // Set before PNG_IMAGE_SIZE, which depends on it: 5 * 3 pixels of three bytes are 45 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    for (int i = 0; i < 15; ++i) {
        std::uint32_t p = (std::uint32_t(rgb[3 * i]) << 16) | (std::uint32_t(rgb[3 * i + 1]) << 8) |
                          rgb[3 * i + 2];
        EXPECT_EQ(p, s.pixels[i]) << i;
    }
}

TEST_F(Png, FailuresAreReported) {
    fixture::TempDir dir;
    gdi::Surface empty;
    EXPECT_FALSE(gdi::writePng(empty, (dir / "empty.png").c_str()));
    gdi::Surface s;
    s.resize(2, 2);
    EXPECT_FALSE(gdi::writePng(s, (dir / "missing/dir/x.png").c_str()));
    EXPECT_FALSE(gdi::writePng(s, nullptr));
}

} // namespace
