/*
 * Reads a TrueType file, bakes fixed character ranges at three sizes into one coverage atlas, and
 * turns UTF-8 text into positioned quads that sample it. Load fills the atlas and glyph records
 * once; Layout then just reads them, decoding the text, choosing a baked size, breaking lines and
 * placing glyphs. Both rely on the order of kRanges and the ascending order of kBakedSizes, so
 * lookup and size choice depend on those tables. The define makes stb_truetype emit its function
 * bodies here, so it belongs in a single source file of the program.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/backends/gl/font.h"

#include <array>
#include <fstream>
#include <iterator>

namespace engine::gl {
namespace {

// Baked sizes: text is drawn from the smallest one not much smaller than asked, scaled.
constexpr std::array<float, 3> kBakedSizes{22, 44, 88};
struct Range {
  int first, count;
};
// ASCII, Latin-1, the arrows and the triangles (▲ ▶ ▼ ◀) the touch controls are labelled with.
constexpr std::array<Range, 4> kRanges{Range{32, 95}, Range{160, 96}, Range{0x2190, 4}, Range{0x25B2, 15}};
// Has to lie inside kRanges, because Layout uses its record without a null check.
constexpr char32_t kReplacement = U'?';

}  // namespace

// The outer index runs parallel to kRanges: ranges[r][i] belongs to character kRanges[r].first +
// i.
struct Font::Baked {
  float size = 0;
  std::array<std::vector<stbtt_packedchar>, kRanges.size()> ranges;

  // Null for a character outside the baked ranges. U+00E9 (233) lies in the second range and gives
  // ranges[1][73].
  const stbtt_packedchar* Find(char32_t c) const {
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      const auto first = char32_t(kRanges[r].first);
      if (c >= first && c < first + char32_t(kRanges[r].count)) return &ranges[r][c - first];
    }
    return nullptr;
  }
};

// Defined here because destroying sizes_ needs the complete Baked type, which the header only
// declares.
Font::~Font() = default;

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as malformed; the extra 1 lets a plain
    // ASCII byte at the very end through.
    if (extra < 0 || i + std::size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For E2 82 AC it leaves 2, and the loop
    // makes 0x82 and then 0x20AC, the euro sign.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + std::size_t(k)]);
      if ((cont & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cont & 0x3F);
    }
    out.push_back(ok ? c : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? std::size_t(extra) + 1 : 1;
  }
  return out;
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->ttf_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // stb_truetype is given no buffer length, so a file too short to be a font is turned away before
  // it is parsed.
  const int offset = font->ttf_.size() < 64 ? -1 : stbtt_GetFontOffsetForIndex(font->ttf_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, font->ttf_.data(), offset)) {
    error = path + " is not a TrueType font";
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // With ascent 800, descent -200 and gap 90 this is 1090 / 1000 = 1.09 pixels of line per pixel
  // of font size.
  font->lineGap_ = float(ascent - descent + gap) / float(ascent - descent);

  font->atlas_.assign(std::size_t(kAtlasWidth) * kAtlasHeight, 0);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) {
    error = "cannot pack the glyphs of " + path;
    return nullptr;
  }
  bool packed = true;
  for (float size : kBakedSizes) {
    // Small text gains from oversampling; large glyphs are sharp enough and would not fit.
    stbtt_PackSetOversampling(&pack, size < 30 ? 2 : 1, size < 30 ? 2 : 1);
    auto baked = std::make_unique<Baked>();
    baked->size = size;
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      baked->ranges[r].resize(std::size_t(kRanges[r].count));
      // The call stands left of the && so that it runs even after an earlier range failed; packed
      // stays false once any range did not fit.
      packed = stbtt_PackFontRange(&pack, font->ttf_.data(), 0, size, kRanges[r].first, kRanges[r].count,
                                   baked->ranges[r].data()) &&
               packed;
    }
    font->sizes_.push_back(std::move(baked));
  }
  stbtt_PackEnd(&pack);
  if (!packed) {
    error = "the glyphs of " + path + " do not fit the atlas";
    return nullptr;
  }
  return font;
}

TextLayout Font::Layout(std::string_view utf8, float pixelSize, const TextBox& box) const {
  TextLayout layout;
  if (pixelSize <= 0 || sizes_.empty()) return layout;
  const Baked* baked = sizes_.back().get();
  for (const auto& b : sizes_) {
    // The sizes ascend, so the first match is the smallest. Asking for 24 needs 21.6 and takes 22,
    // scaled by 1.09; asking for 100 needs 90, finds none and keeps 88.
    if (b->size >= pixelSize * 0.9f) {
      baked = b.get();
      break;
    }
  }
  const float scale = pixelSize / baked->size;
  std::u32string text = DecodeUtf8(utf8);
  auto glyph = [&](char32_t c) {
    const stbtt_packedchar* g = baked->Find(c);
    return g ? g : baked->Find(kReplacement);
  };
  auto advance = [&](char32_t c) { return c == U'\n' ? 0.f : glyph(c)->xadvance * scale; };
  if (box.keepEnd && box.width > 0) {
    // The last characters that fit, so the caret end of what is typed stays in view.
    std::size_t start = text.size();
    for (float width = 0; start > 0 && width + advance(text[start - 1]) <= box.width; --start) width += advance(text[start - 1]);
    text.erase(0, start);
  }

  // Break into lines: at newlines, and at the last space before the box edge when wrapping.
  struct Line {
    std::size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  std::size_t begin = 0;
  // The <= gives empty text one empty line, and text ending in a newline a last empty line.
  while (begin <= text.size()) {
    float width = 0;
    std::size_t end = begin, lastSpace = std::u32string::npos;
    float widthAtSpace = 0;
    while (end < text.size() && text[end] != U'\n') {
      const float w = advance(text[end]);
      // Without a space seen on this line there is nowhere to break, so a long word runs past the
      // edge.
      if (box.wrap && box.width > 0 && width + w > box.width && end > begin && lastSpace != std::u32string::npos) break;
      if (text[end] == U' ') {
        lastSpace = end;
        widthAtSpace = width;
      }
      width += w;
      ++end;
    }
    // Stopped by the width: the line ends before the space, which is dropped. With 10 pixels per
    // character and a width of 65, "aa bb cc" gives a first line of width 50, and the next begins
    // at index 6.
    if (end < text.size() && text[end] != U'\n' && lastSpace != std::u32string::npos) {
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      continue;
    }
    lines.push_back({begin, end, width});
    begin = end + 1;
  }

  const float lineHeight = LineHeight(pixelSize);
  layout.lines = int(lines.size());
  layout.height = lineHeight * float(lines.size());
  // For a box at y 0 of height 100 and text of height 40, alignY 0.5 puts the top at 70, leaving
  // 30 above and below.
  const float top = box.y + box.height - (box.height - layout.height) * (1 - box.alignY);
  // The baked size is the ascent-to-descent height; the baseline sits its ascent share below the line top.
  const float ascent = pixelSize * 0.8f + (lineHeight - pixelSize) * 0.5f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    layout.width = std::max(layout.width, line.width);
    float pen = box.x + (box.width - line.width) * box.alignX;
    const float baseline = top - ascent - lineHeight * float(i);
    for (std::size_t k = line.begin; k < line.end; ++k) {
      // stb offsets count downwards from the baseline while quads have y up, so they are
      // subtracted and yoff2 gives the lower edge. Spaces add no quad but still move the pen.
      const stbtt_packedchar* g = glyph(text[k]);
      if (text[k] != U' ')
        layout.quads.push_back({pen + g->xoff * scale, baseline - g->yoff2 * scale, pen + g->xoff2 * scale,
                                baseline - g->yoff * scale, float(g->x0) / kAtlasWidth, float(g->y0) / kAtlasHeight,
                                float(g->x1) / kAtlasWidth, float(g->y1) / kAtlasHeight});
      pen += g->xadvance * scale;
    }
  }
  return layout;
}

}  // namespace engine::gl
