/*
 * Turns pictures in memory into PNG or GIF bytes and saves them to disk. Both encoders collect
 * their output in a byte vector through a library callback, and an empty vector means failure.
 * WritePngPicture and WriteGifClip encode completely in memory before WriteWhole opens a file, so
 * bad input or a failed encoding never touches the disk. The strings they return are empty on
 * success and hold the reason otherwise.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/render/picture_files.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// The context is the vector given to stbi_write_png_to_func. The bytes are copied because stb
// frees its own buffer after the call.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& image) {
  std::vector<std::uint8_t> out;
  // stb is not told how long the buffer is, so the size must match exactly: 2 by 3 pixels need 24
  // bytes. Multiplying as size_t keeps large dimensions from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return out;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
    out.clear();
  return out;
}

namespace {

// Written beside the target and renamed, so a failed write never leaves half a file.
std::string WriteWhole(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  const std::string temp = path + ".part";
  {
    // The stream lives in its own block so that it is closed before the rename, which some
    // platforms refuse for an open file.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot write " + path;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here brings out a full disk while it can still be reported; an error in the
    // destructor would be lost.
    if (!file.flush()) {
      file.close();
      std::remove(temp.c_str());
      return "cannot write " + path;
    }
  }
  std::error_code ec;
  // Replaces a file already at path. The error_code overload reports a failure instead of
  // throwing.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return "cannot write " + path + " (" + ec.message() + ")";
  }
  return {};
}

// UserData is the vector given to EGifOpen, and returning the full size tells giflib that
// everything was written.
int AppendGif(GifFileType* gif, const GifByteType* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + size);
  return size;
}

// One frame with its own palette, shown for delay hundredths of a second.
bool PutGifFrame(GifFileType* gif, const Picture& frame, int delay) {
  const std::size_t n = std::size_t(frame.width) * std::size_t(frame.height);
  std::vector<GifByteType> r(n), g(n), b(n), indices(n);
  // The quantizer wants separate colour planes; alpha is dropped.
  for (std::size_t i = 0; i < n; ++i) {
    r[i] = frame.pixels[i * 4];
    g[i] = frame.pixels[i * 4 + 1];
    b[i] = frame.pixels[i * 4 + 2];
  }
  std::array<GifColorType, 256> colours{};
  int colourCount = 256;
  if (GifQuantizeBuffer(unsigned(frame.width), unsigned(frame.height), &colourCount, r.data(), g.data(), b.data(),
                        indices.data(), colours.data()) == GIF_ERROR)
    return false;
  GraphicsControlBlock timing{};
  // Frames are opaque and cover the whole screen, so each simply paints over the one before.
  timing.DisposalMode = DISPOSE_DO_NOT;
  timing.DelayTime = delay;
  timing.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto length = EGifGCBToExtension(&timing, extension);
  // The timing applies to the image that follows it, so it has to be written before the image
  // descriptor.
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR) return false;
  // GifMakeMapObject takes only powers of two, so all 256 entries are passed even if the quantizer
  // found fewer colours.
  ColorMapObject* palette = GifMakeMapObject(256, colours.data());
  if (!palette) return false;
  const bool described = EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, palette) != GIF_ERROR;
  // giflib keeps its own copy of the palette, so this one is freed at once, on success and failure
  // alike.
  GifFreeMapObject(palette);
  if (!described) return false;
  for (int y = 0; y < frame.height; ++y)
    if (EGifPutLine(gif, indices.data() + std::size_t(y) * frame.width, frame.width) == GIF_ERROR) return false;
  return true;
}

// Needs at least one frame and all of them the same size, which WriteGifClip checks first: the
// screen size comes from the first frame.
std::vector<std::uint8_t> EncodeGif(const std::vector<Picture>& frames, int framesPerSecond) {
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &error);
  if (!gif) return {};
  // The timing and loop extensions belong to GIF89, and the version goes out with the screen
  // descriptor, so it is set before that.
  EGifSetGifVersion(gif, true);
  const int w = frames.front().width, h = frames.front().height;
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, nullptr) != GIF_ERROR;
  // Loops for ever, as players expect a shared clip to.
  static constexpr GifByteType kLoop[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_ERROR && EGifPutExtensionBlock(gif, 3, kLoop) != GIF_ERROR &&
       EGifPutExtensionTrailer(gif) != GIF_ERROR;
  // GIF delays are whole hundredths of a second: 30 frames per second gives 100 / 30 = 3, slightly
  // fast. 200 would give 0 and is raised to 1; a rate of 0 or less counts as 1, a delay of 100.
  const int delay = std::max(1, 100 / std::max(1, framesPerSecond));
  for (const Picture& frame : frames) ok = ok && PutGifFrame(gif, frame, delay);
  // Runs even after a failure, because closing also releases the handle.
  if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
  if (!ok) out.clear();
  return out;
}

}  // namespace

std::string WritePngPicture(const Picture& picture, const std::string& path) {
  const std::vector<std::uint8_t> png = EncodePng(picture);
  if (png.empty()) return "there is no picture to save";
  return WriteWhole(png, path);
}

std::string WriteGifClip(const std::vector<Picture>& frames, int framesPerSecond, const std::string& path) {
  if (frames.empty()) return "there is no clip to save";
  for (const Picture& f : frames)
    if (f.empty() || f.width != frames.front().width || f.height != frames.front().height ||
        f.pixels.size() != std::size_t(f.width) * std::size_t(f.height) * 4)
      return "the clip's frames are not all of one size";
  const std::vector<std::uint8_t> gif = EncodeGif(frames, framesPerSecond);
  if (gif.empty()) return "the clip could not be encoded";
  return WriteWhole(gif, path);
}

}  // namespace engine
