/*
 * Blends colours and converts them to and from hex text; writing rounds each channel to 8 bits, so
 * a colour read back may differ slightly.
 */
#include "platform/math/color.h"

#include "platform/math/mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int ToByte(float channel) { return Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f); }

}  // namespace

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t), Mathf::LerpUnclamped(a.b, b.b, t),
          Mathf::LerpUnclamped(a.a, b.a, t)};
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float channel : {r, g, b, a}) {
    int v = ToByte(channel);
    // Clamping keeps v within 0 to 255, so both digit indexes stay below 16: 200 is 12 * 16 + 8,
    // written "C8".
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1 because six-digit text fills only the first three channels.
  float channels[4] = {0, 0, 0, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]);
    int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
