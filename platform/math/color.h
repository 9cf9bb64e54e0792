// Linear RGBA colour with 0 … 1 channels, plus "#RRGGBB[AA]" text for scene and template files.
// Used by render, ui and the content loaders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // A touch warm: pure (1, 1, 0) glares on screen.
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }

  static Color Lerp(Color a, Color b, float t);
  // "#RRGGBBAA", channels clamped and rounded to 8 bits.
  std::string ToHex() const;
  // Accepts "#RRGGBB" (opaque) or "#RRGGBBAA", either case; anything else is nullopt.
  static std::optional<Color> FromHex(std::string_view text);
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace engine
