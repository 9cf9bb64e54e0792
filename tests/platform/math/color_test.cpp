/*
 * Pins the text form of colours and their arithmetic. Parsing yields an optional, so malformed
 * text gives an empty result instead of some default colour, and formatting is the inverse of
 * parsing for values that fit in a byte per channel.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ColorTest, ParsesHex) {
  const struct {
    const char* text;
    Color expected;
  } cases[] = {
      {"#FF0000", Color::red()},
      {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
      {"#000000FF", Color::black()},
      {"#FFFFFF", Color::white()},
  };
  for (const auto& c : cases) {
    auto parsed = Color::FromHex(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_FLOAT_EQ(parsed->r, c.expected.r);
    EXPECT_FLOAT_EQ(parsed->g, c.expected.g);
    EXPECT_FLOAT_EQ(parsed->b, c.expected.b);
    EXPECT_FLOAT_EQ(parsed->a, c.expected.a);
  }
}

TEST(ColorTest, RejectsBadHex) {
  for (const char* bad : {"", "#", "FF0000", "#FF00", "#FF00000", "#GG0000", "#FF0000FF00", "#12 456", "red"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(ColorTest, HexRoundTripsAndClamps) {
  EXPECT_EQ(Color::FromHex("#12AB34CD")->ToHex(), "#12AB34CD");
  // Channels are limited to 0..1 first, so 2 becomes FF and -1 becomes 00; 0.5 * 255 = 127.5 has
  // to round up to 128, which is 80.
  EXPECT_EQ((Color{2, -1, 0.5f, 1}).ToHex(), "#FF0080FF");
}

TEST(ColorTest, ArithmeticAndLerp) {
  // Sums are not clamped, and alpha adds like the other channels: 1 + 1 = 2.
  EXPECT_EQ(Color::red() + Color::green(), (Color{1, 1, 0, 2}));
  EXPECT_EQ(Color::white() * Color::red(), Color::red());
  EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
}

}  // namespace
}  // namespace engine
