/*
 * Encodes an RGBA picture to PNG in memory, then saves it through a temporary file renamed over
 * the target; the first define makes the stb header emit its function bodies, so only one source
 * file of a program may set it.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/backends/gl/png_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine::gl {
namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
  std::vector<std::uint8_t> out;
  // A 2 by 3 picture must hold exactly 24 bytes; anything else gives an empty result, which
  // WritePngFile reports as no picture.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return out;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
    out.clear();
  return out;
}

std::string WritePngFile(const RgbaImage& image, const std::string& path) {
  const std::vector<std::uint8_t> png = EncodePng(image);
  if (png.empty()) return "there is no picture to save";
  // Written beside the target and renamed, so a failed write never leaves half a file.
  const std::string temp = path + ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot write " + path;
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // The flush brings out write errors still held in the buffer, while the old target is
    // untouched and the temporary file can be removed.
    if (!file.flush()) {
      file.close();
      std::remove(temp.c_str());
      return "cannot write " + path;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return "cannot write " + path + " (" + ec.message() + ")";
  }
  return {};
}

}  // namespace engine::gl
