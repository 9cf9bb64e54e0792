/*
 * Appends values to a growing byte buffer, low byte first whatever the machine's own order.
 * Vectors, quaternions and colours are broken down into floats, and floats into their 32-bit
 * pattern. Order on the wire is simply call order, so a reader must mirror it.
 */
#include "platform/net/net_writer.h"

#include <cstring>

namespace net {

void NetWriter::WritePackedUInt32(std::uint32_t value) {
  // The high bit marks that more bytes follow: 300 becomes 0xAC, 0x02.
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void NetWriter::WriteUInt16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void NetWriter::WriteUInt32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetWriter::WriteFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  WriteUInt32(bits);
}

void NetWriter::WriteVector3(const engine::Vector3& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void NetWriter::WriteQuaternion(const engine::Quaternion& q) {
  WriteFloat(q.x);
  WriteFloat(q.y);
  WriteFloat(q.z);
  WriteFloat(q.w);
}

void NetWriter::WriteColor(const engine::Color& c) {
  WriteFloat(c.r);
  WriteFloat(c.g);
  WriteFloat(c.b);
  WriteFloat(c.a);
}

void NetWriter::WriteString(std::string_view s) {
  if (s.size() > kMaxStringBytes) {
    // s[cut] is the first byte left out. If a two-byte character starts at 1023, byte 1024 is a
    // continuation, so cut drops to 1023.
    std::size_t cut = kMaxStringBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s = s.substr(0, cut);
  }
  WritePackedUInt32(static_cast<std::uint32_t>(s.size()));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

// Overwrites in place; both bytes must already have been written.
void NetWriter::PatchUInt16(std::size_t at, std::uint16_t value) {
  bytes_[at] = static_cast<std::uint8_t>(value);
  bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace net
