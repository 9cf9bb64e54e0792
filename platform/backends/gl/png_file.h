// PNG files of the frame read back from the window, for --screenshot: the backend's names for
// the render layer's pictures and their PNG writer (platform/render/picture_files.h).
#pragma once

#include <string>

#include "platform/render/picture_files.h"

namespace engine::gl {

using RgbaImage = engine::Picture;
using engine::EncodePng;
// Writes the PNG; on failure returns the reason and leaves no partial file behind.
inline std::string WritePngFile(const RgbaImage& image, const std::string& path) { return WritePngPicture(image, path); }

}  // namespace engine::gl
