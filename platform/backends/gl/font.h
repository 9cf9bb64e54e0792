// A TrueType font baked into one glyph atlas at a few sizes (stb_truetype), with the
// text layout the UI drawing needs: lines, wrapping, alignment, measured size.
// Used by the OpenGL backend; the layout is plain CPU work and tested headless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::gl {

// One glyph's screen rectangle (pixels, y up) and its atlas rectangle (0..1, v down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left origin, pixels
  float alignX = 0;                           // 0 left, 0.5 centre, 1 right
  float alignY = 1;                           // 0 bottom, 0.5 middle, 1 top
  bool wrap = true;                           // break lines wider than the box at spaces
  bool keepEnd = false;                       // one line wider than the box drops its start (a field typed in)
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  float width = 0;   // widest line
  float height = 0;  // lines times line height
  int lines = 0;
};

class Font {
 public:
  // Null with the reason in error when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);

  TextLayout Layout(std::string_view utf8, float pixelSize, const TextBox& box) const;
  float LineHeight(float pixelSize) const { return lineGap_ * pixelSize; }

  // The atlas: one byte of coverage per texel, atlasWidth x atlasHeight, first row at the top.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int atlasWidth() const { return kAtlasWidth; }
  int atlasHeight() const { return kAtlasHeight; }

  struct Baked;  // per baked size: packed glyph records
  ~Font();

 private:
  Font() = default;
  static constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;

  std::vector<std::uint8_t> ttf_;
  std::vector<std::uint8_t> atlas_;
  std::vector<std::unique_ptr<Baked>> sizes_;
  float lineGap_ = 1.2f;  // line height per pixel of font size
};

// Decodes UTF-8; malformed bytes become U+FFFD so bad text still shows something.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::gl
