// Pictures written to files for the player to share: a PNG of one frame, an animated GIF of a clip
// (libgif, each frame with its own 256-colour palette). Both return "" or the reason they failed,
// and leave no partial file behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/frame_recorder.h"

namespace engine {

// PNG bytes; empty if the picture is empty or inconsistent.
std::vector<std::uint8_t> EncodePng(const Picture& picture);
std::string WritePngPicture(const Picture& picture, const std::string& path);
// Frames of one size, shown 1/framesPerSecond each, looping.
std::string WriteGifClip(const std::vector<Picture>& frames, int framesPerSecond, const std::string& path);

}  // namespace engine
