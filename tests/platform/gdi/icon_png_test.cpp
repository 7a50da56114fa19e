// Icons as PNG files with their alpha channel, and resized without smoothing.
#include "fixture/fixture.h"
#include "platform/gdi/icon_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

namespace {

// Reads a PNG back as 0xAARRGGBB pixels. An unreadable file or one stored without an alpha channel
// gives an empty vector, so a writer that dropped the alpha fails the comparison.
std::vector<std::uint32_t> readArgb(const std::string& path, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    *width = int(image.width);
    *height = int(image.height);
    // The stored format has to be read before the next line replaces it with the format wanted for
    // the output; afterwards the alpha flag would be set for any file.
    const bool hadAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!hadAlpha || !png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    std::vector<std::uint32_t> argb(rgba.size() / 4);
    // libpng delivers the bytes as R, G, B, A: 02 03 04 01 becomes 0x01020304.
    for (std::size_t i = 0; i < argb.size(); ++i)
        argb[i] = std::uint32_t(rgba[4 * i + 3]) << 24 | std::uint32_t(rgba[4 * i]) << 16 |
                  std::uint32_t(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    return argb;
}

TEST(IconPng, PixelsAndAlphaReadBackUnchanged) {
    fixture::TempDir dir;
    // The pixel 0x01020304 has colour under an alpha of 1, which premultiplying would lose, and
    // the unequal sides would reveal swapped dimensions.
    gdi::IconImage icon{
        3, 2, {0xFF102030, 0x00000000, 0x80FFFFFF, 0xFFAA0000, 0x01020304, 0xFF00FF00}};
    const std::string path = dir / "icon.png";
    ASSERT_TRUE(gdi::writeIconPng(icon, path.c_str()));
    int w = 0, h = 0;
    EXPECT_EQ(readArgb(path, &w, &h), icon.argb);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
}

TEST(IconPng, FailuresAreReported) {
    fixture::TempDir dir;
    gdi::IconImage icon{2, 2, {0, 0, 0, 0}};
    EXPECT_FALSE(gdi::writeIconPng(icon, nullptr));
    EXPECT_FALSE(gdi::writeIconPng(icon, (dir / "missing/x.png").c_str()));
    // The size promises four pixels but one is given, so the writer must compare the two before it
    // reads.
    EXPECT_FALSE(gdi::writeIconPng(gdi::IconImage{2, 2, {0}}, (dir / "short.png").c_str()));
    EXPECT_FALSE(gdi::writeIconPng(gdi::IconImage{}, (dir / "empty.png").c_str()));
}

TEST(IconPng, ResizingTakesThePixelUnderEachCentre) {
    // 2 x 2 source: A B / C D.
    const gdi::IconImage src{2, 2, {0xA, 0xB, 0xC, 0xD}};
    // Target pixel x takes the source column floor((x + 0.5) * 2 / 4): the centres 0.25, 0.75,
    // 1.25 and 1.75 give A A B B.
    const gdi::IconImage big = gdi::resizedIcon(src, 4);
    EXPECT_EQ(big.argb, (std::vector<std::uint32_t>{0xA, 0xA, 0xB, 0xB, 0xA, 0xA, 0xB, 0xB, //
                                                    0xC, 0xC, 0xD, 0xD, 0xC, 0xC, 0xD, 0xD}));
    const gdi::IconImage three = gdi::resizedIcon(src, 3); // 1.5 times: the middle takes B and D
    EXPECT_EQ(three.argb,
              (std::vector<std::uint32_t>{0xA, 0xB, 0xB, 0xC, 0xD, 0xD, 0xC, 0xD, 0xD}));
    // The single centre falls at 0.5 * 2 = 1.0 on both axes, and a centre on a boundary belongs to
    // the later pixel.
    const gdi::IconImage small = gdi::resizedIcon(src, 1); // the centre lies in D
    EXPECT_EQ(small.argb, (std::vector<std::uint32_t>{0xD}));
    EXPECT_TRUE(gdi::resizedIcon(src, 0).argb.empty());
    EXPECT_TRUE(gdi::resizedIcon(gdi::IconImage{}, 4).argb.empty());
}

} // namespace
