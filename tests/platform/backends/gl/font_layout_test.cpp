/*
 * Checks how text is measured, broken into lines and placed in a box, using a real font from the
 * system. Layout takes a string, a size and a box and returns quads, a width and a line count, and
 * the tests compare these with each other more than with fixed pixel values. One font is loaded
 * for the whole FontLayout suite and shared by its tests. Decoding UTF-8 and failing to load a
 * font are tested without it.
 */
#include "platform/backends/gl/font.h"

#include <gtest/gtest.h>

namespace engine::gl {
namespace {

class FontLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // Released into a plain static pointer, so the suite owns the font and TearDownTestSuite has
    // to delete it.
    font_ = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error).release();
    ASSERT_NE(font_, nullptr) << error;
  }
  static void TearDownTestSuite() { delete font_; }
  static Font* font_;
};
Font* FontLayout::font_ = nullptr;

TEST_F(FontLayout, WidthGrowsWithTheTextAndTheSize) {
  const TextBox box{0, 0, 0, 100, 0, 1, false};
  const float narrow = font_->Layout("iiii", 20, box).width, wide = font_->Layout("WWWW", 20, box).width;
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, narrow * 2);
  EXPECT_NEAR(font_->Layout("WWWW", 40, box).width, wide * 2, wide * 0.1f);
  EXPECT_EQ(font_->Layout("a b", 20, box).quads.size(), 2u);  // spaces draw nothing
}

TEST_F(FontLayout, LinesBreakAtNewlinesAndWrapAtSpaces) {
  const TextBox wrap{0, 0, 80, 200, 0, 1, true};
  EXPECT_EQ(font_->Layout("one\ntwo", 20, wrap).lines, 2);
  const TextLayout wrapped = font_->Layout("a few words that wrap", 20, wrap);
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.width, 80);
  EXPECT_FLOAT_EQ(wrapped.height, font_->LineHeight(20) * float(wrapped.lines));
  // Lines break only at spaces, so a single long word stays whole and runs past the box.
  EXPECT_EQ(font_->Layout("unbreakablewordwiderthanthebox", 20, wrap).lines, 1);
}

TEST_F(FontLayout, ALineKeepingItsEndDropsWhatDoesNotFitFromTheStart) {
  const TextBox box{0, 0, 200, 40, 0, 0.5f, false, true};
  // No width and no trimming: used to measure how wide a string is by itself.
  const TextBox whole{0, 0, 0, 40, 0, 0.5f, false};
  struct Case {
    const char* text;
    const char* shown;  // its end that fits
  };
  // The null cases are too wide for the box, and how much of them fits depends on the font, so the
  // expected end is worked out below.
  for (const Case c : {Case{"10.0.0.2:7777", "10.0.0.2:7777"}, Case{"a-very-long-host-name.example.lan:7777_", nullptr},
                       Case{"WWWWWWWWWWWWWWWWWWWWWWWW_", nullptr}, Case{"", ""}}) {
    const TextLayout t = font_->Layout(c.text, 20, box);
    EXPECT_LE(t.width, box.width) << c.text;
    const std::string text = c.text;
    // Exactly the end that fits: one character more would not.
    const std::size_t shown = t.quads.size();
    const std::string tail = text.substr(text.size() - shown);
    EXPECT_FLOAT_EQ(font_->Layout(tail, 20, whole).width, t.width) << c.text;
    // The branch matters: when the whole text is shown, text.size() - shown - 1 would wrap below
    // zero.
    if (c.shown) EXPECT_EQ(tail, c.shown);
    else EXPECT_GT(font_->Layout(text.substr(text.size() - shown - 1), 20, whole).width, box.width) << c.text;
  }
}

TEST_F(FontLayout, AlignmentPlacesTheTextInsideItsBox) {
  struct Case {
    float alignX, alignY;
  };
  for (const Case c : {Case{0, 1}, Case{0.5f, 0.5f}, Case{1, 0}}) {
    const TextBox box{100, 50, 300, 80, c.alignX, c.alignY, false};
    const TextLayout t = font_->Layout("Menu", 24, box);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& q : t.quads) {
      minX = std::min(minX, q.x0), maxX = std::max(maxX, q.x1), minY = std::min(minY, q.y0), maxY = std::max(maxY, q.y1);
    }
    EXPECT_GE(minX, 99) << c.alignX;
    EXPECT_LE(maxX, 401) << c.alignX;
    EXPECT_GE(minY, 49) << c.alignY;
    EXPECT_LE(maxY, 131) << c.alignY;
    const float centre = (minX + maxX) * 0.5f;
    // On the left the centre is 100 + width / 2, on the right 400 - width / 2, and in the middle
    // 250. The slack covers the empty margins around the glyphs.
    EXPECT_NEAR(centre, 100 + 300 * c.alignX + (0.5f - c.alignX) * t.width, 4) << c.alignX;
  }
}

TEST_F(FontLayout, ControlArrowsHaveTheirOwnGlyphs) {
  const TextBox box{0, 0, 0, 100, 0, 1, false};
  // The question mark is the glyph for unknown characters, so an arrow with the same texture
  // corner would be missing from the font's set.
  const GlyphQuad unknown = font_->Layout("?", 20, box).quads.at(0);
  for (const char* arrow : {"\u25C0", "\u25B6", "\u25B2", "\u25BC", "\u2190", "\u2193"}) {
    const GlyphQuad g = font_->Layout(arrow, 20, box).quads.at(0);
    EXPECT_FALSE(g.u0 == unknown.u0 && g.v0 == unknown.v0) << arrow;
  }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9"), U"A\u00E9");
  // One bad byte costs one replacement character and decoding goes on with the next. The literal
  // is split because b would otherwise be read as a further hex digit.
  EXPECT_EQ(DecodeUtf8("\xFF" "b"), U"\uFFFD" U"b");
  // A three-byte sequence cut short gives one replacement for each byte present, not one for the
  // whole.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
}

TEST(FontLoad, MissingOrBrokenFontsSayWhy) {
  std::string error;
  EXPECT_EQ(Font::Load("/nonexistent.ttf", error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  // A file that can be read but holds no font, so the failure comes from parsing and not from
  // opening.
  EXPECT_EQ(Font::Load("/etc/hostname", error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

}  // namespace
}  // namespace engine::gl
