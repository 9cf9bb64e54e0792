/*
 * Decodes little-endian numbers, strings and engine types from a byte range it does not own. Reads
 * pass through Need, which checks the bytes left, and Fail, which keeps the first reason and
 * blocks later reads. The compound reads are built from the simple ones and write their output
 * only on success, so a caller's value survives a failed read.
 */
#include "platform/net/net_reader.h"

#include <cmath>
#include <cstring>

#include "platform/net/net_writer.h"

namespace net {

bool NetReader::Fail(std::string_view reason) {
  // The reason must not be empty, because ok() tests for an empty text. Moving to the end makes
  // atEnd() true, so loops on it stop, but success still has to be read from ok().
  if (error_.empty()) error_ = reason;
  pos_ = size_;
  return false;
}

bool NetReader::Need(std::size_t n) {
  if (!ok()) return false;
  // Subtracting cannot wrap because pos_ never passes size_, whereas pos_ + n could overflow for a
  // huge n.
  if (size_ - pos_ < n) return Fail("truncated");
  return true;
}

bool NetReader::ReadPackedUInt32(std::uint32_t& out) {
  std::uint32_t value = 0;
  for (int i = 0; i < 5; ++i) {
    if (!Need(1)) return false;
    const std::uint8_t b = data_[pos_++];
    // Seven bits per byte, lowest first: AC 02 gives 0x2C + (2 << 7) = 300. The fifth byte has
    // room for bits 28 to 31 only, so anything above 0x0F is refused.
    if (i == 4 && b > 0x0F) return Fail("packed integer too large");
    value |= std::uint32_t(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) {
      out = value;
      return true;
    }
  }
  return Fail("packed integer too large");
}

bool NetReader::ReadPackedInt32(std::int32_t& out) {
  std::uint32_t u;
  if (!ReadPackedUInt32(u)) return false;
  // Plain two's complement, so -1 arrives as five bytes.
  out = static_cast<std::int32_t>(u);
  return true;
}

bool NetReader::ReadUInt16(std::uint16_t& out) {
  if (!Need(2)) return false;
  out = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return true;
}

bool NetReader::ReadUInt32(std::uint32_t& out) {
  if (!Need(4)) return false;
  out = 0;
  for (int i = 0; i < 4; ++i) out |= std::uint32_t(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return true;
}

bool NetReader::ReadByte(std::uint8_t& out) {
  if (!Need(1)) return false;
  out = data_[pos_++];
  return true;
}

bool NetReader::ReadBool(bool& out) {
  std::uint8_t b;
  if (!ReadByte(b)) return false;
  if (b > 1) return Fail("bool is not 0 or 1");
  out = b == 1;
  return true;
}

bool NetReader::ReadFloat(float& out) {
  std::uint32_t bits;
  if (!ReadUInt32(bits)) return false;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  if (requireFinite_ && !std::isfinite(value)) return Fail("non-finite number");
  out = value;
  return true;
}

bool NetReader::ReadVector3(engine::Vector3& out) {
  engine::Vector3 v;
  if (!ReadFloat(v.x) || !ReadFloat(v.y) || !ReadFloat(v.z)) return false;
  out = v;
  return true;
}

bool NetReader::ReadQuaternion(engine::Quaternion& out) {
  engine::Quaternion q;
  if (!ReadFloat(q.x) || !ReadFloat(q.y) || !ReadFloat(q.z) || !ReadFloat(q.w)) return false;
  out = q;
  return true;
}

bool NetReader::ReadColor(engine::Color& out) {
  engine::Color c;
  if (!ReadFloat(c.r) || !ReadFloat(c.g) || !ReadFloat(c.b) || !ReadFloat(c.a)) return false;
  out = c;
  return true;
}

bool NetReader::ReadString(std::string& out) {
  std::uint32_t n;
  if (!ReadPackedUInt32(n)) return false;
  if (n > kMaxStringBytes) return Fail("string too long");
  if (!Need(n)) return false;
  std::string_view s(reinterpret_cast<const char*>(data_ + pos_), n);
  if (!IsValidUtf8(s)) return Fail("string is not UTF-8");
  out.assign(s);
  pos_ += n;
  return true;
}

bool NetReader::ReadSub(std::size_t n, NetReader& out) {
  if (!Need(n)) return false;
  out = NetReader(data_ + pos_, n);
  // The new reader starts without the finite rule, so it is passed on; a failure in the sub-reader
  // does not fail this one.
  out.requireFinite_ = requireFinite_;
  pos_ += n;
  return true;
}

bool IsValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    const unsigned char c = *p;
    int extra;
    std::uint32_t cp;
    if (c < 0x80) {
      ++p;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is the least value each length may carry, so C0 80, which decodes to 0, is refused as
    // overlong.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

}  // namespace net
