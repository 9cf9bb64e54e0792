// PNG encoding of RGBA pixel rows for screenshots (stb_image_write). Used by the
// windowed run's --screenshot and the tests' round trip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, first row at the top
};

// The image as PNG bytes; empty if the image is empty or inconsistent.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);
// Writes the PNG; on failure returns the reason and leaves no partial file behind.
std::string WritePngFile(const RgbaImage& image, const std::string& path);

}  // namespace engine::gl
