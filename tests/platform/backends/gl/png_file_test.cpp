/*
 * Checks the PNG writer by decoding its output with stb_image and by giving it images and a path
 * it must refuse. The define puts the stb_image function bodies into this source file, so no other
 * file linked into the same program may set it.
 */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/backends/gl/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::gl {
namespace {

TEST(PngFile, EncodesPixelsThatDecodeBackTheSame) {
  RgbaImage image{3, 2, {}};
  // Red climbs from 0 to 200 and green falls from 255 to 250, so no two pixels match and a swapped
  // row or column would show.
  for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i), 7, 255});
  const auto png = EncodePng(image);
  ASSERT_FALSE(png.empty());
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which is why 3 x 2 x 4 = 24
  // bytes are compared below.
  stbi_uc* decoded = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + 24), image.pixels);
  stbi_image_free(decoded);
}

TEST(PngFile, InconsistentImagesAndBadPathsFailWithoutLeavingFiles) {
  // A 2 x 2 image needs 16 bytes of pixels and gets 3.
  EXPECT_TRUE(EncodePng({2, 2, std::vector<std::uint8_t>(3)}).empty());
  EXPECT_FALSE(WritePngFile({0, 0, {}}, "unused.png").empty());
  const std::string bad = "/nonexistent-dir/shot.png";
  EXPECT_FALSE(WritePngFile({1, 1, {1, 2, 3, 255}}, bad).empty());
  EXPECT_FALSE(std::filesystem::exists(bad + ".part"));
}

}  // namespace
}  // namespace engine::gl
