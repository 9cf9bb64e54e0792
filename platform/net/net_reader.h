// NetReader: reads what a NetWriter wrote, with every read bounds-checked.
// The first failed read names what was wrong; every later read fails too, so
// a decoder can read everything and check ok() once before acting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace net {

class NetReader {
 public:
  NetReader() = default;
  NetReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool ReadPackedUInt32(std::uint32_t& out);
  bool ReadPackedInt32(std::int32_t& out);
  bool ReadUInt16(std::uint16_t& out);
  bool ReadUInt32(std::uint32_t& out);
  bool ReadByte(std::uint8_t& out);
  bool ReadBool(bool& out);  // 0 or 1; anything else is malformed
  bool ReadFloat(float& out);
  bool ReadVector3(engine::Vector3& out);
  bool ReadQuaternion(engine::Quaternion& out);
  bool ReadColor(engine::Color& out);
  bool ReadString(std::string& out);  // at most kMaxStringBytes of valid UTF-8
  // A reader over the next n bytes, which this reader skips.
  bool ReadSub(std::size_t n, NetReader& out);

  bool Read(bool& v) { return ReadBool(v); }
  bool Read(std::int32_t& v) { return ReadPackedInt32(v); }
  bool Read(std::uint32_t& v) { return ReadPackedUInt32(v); }
  bool Read(float& v) { return ReadFloat(v); }
  bool Read(engine::Vector3& v) { return ReadVector3(v); }
  bool Read(engine::Quaternion& v) { return ReadQuaternion(v); }
  bool Read(engine::Color& v) { return ReadColor(v); }
  bool Read(std::string& v) { return ReadString(v); }

  // Command arguments must be finite; server state may hold infinities.
  void RequireFinite(bool require) { requireFinite_ = require; }

  // Marks the reader failed with this reason (a decoder's own check).
  bool Fail(std::string_view reason);
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t remaining() const { return size_ - pos_; }
  std::size_t position() const { return pos_; }
  bool atEnd() const { return pos_ == size_; }
  const std::uint8_t* cursor() const { return data_ + pos_; }

 private:
  bool Need(std::size_t n);

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool requireFinite_ = false;
  std::string error_;
};

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view s);

}  // namespace net
