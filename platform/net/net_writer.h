// NetWriter: builds the bytes of one network message. Packed unsigned
// integers, little-endian float32, bools, vectors, quaternions, colours and
// length-bounded UTF-8 strings. Used by the layer and by every networked component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace net {

// Longest string a message may carry, in bytes of UTF-8.
inline constexpr std::size_t kMaxStringBytes = 1024;

class NetWriter {
 public:
  // Seven bits a byte, lowest first; at most 5 bytes.
  void WritePackedUInt32(std::uint32_t value);
  // Signed values travel as their unsigned 32-bit pattern.
  void WritePackedInt32(std::int32_t value) { WritePackedUInt32(static_cast<std::uint32_t>(value)); }
  void WriteUInt16(std::uint16_t value);
  void WriteUInt32(std::uint32_t value);
  void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
  void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
  void WriteFloat(float value);
  void WriteVector3(const engine::Vector3& v);
  void WriteQuaternion(const engine::Quaternion& q);
  void WriteColor(const engine::Color& c);
  // Byte count (packed) and the bytes. A longer string is cut at the last
  // whole character within kMaxStringBytes, so the receiver never refuses it.
  void WriteString(std::string_view s);
  void WriteBytes(const std::uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }
  void WriteBytes(const std::vector<std::uint8_t>& data) { WriteBytes(data.data(), data.size()); }

  // Overloads for the generic command and remote-call helpers.
  void Write(bool v) { WriteBool(v); }
  void Write(std::int32_t v) { WritePackedInt32(v); }
  void Write(std::uint32_t v) { WritePackedUInt32(v); }
  void Write(float v) { WriteFloat(v); }
  void Write(const engine::Vector3& v) { WriteVector3(v); }
  void Write(const engine::Quaternion& q) { WriteQuaternion(q); }
  void Write(const engine::Color& c) { WriteColor(c); }
  void Write(std::string_view s) { WriteString(s); }
  void Write(const std::string& s) { WriteString(s); }
  void Write(const char* s) { WriteString(s); }

  void PatchUInt16(std::size_t at, std::uint16_t value);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace net
