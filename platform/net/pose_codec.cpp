/*
 * Turns pose snapshots into compact entries and back. WritePoseEntry puts the object's id and
 * three flag bits into one key, and ReadPoseEntry relies on those flags to know which fields
 * follow, so the two must change together. PackRotation and UnpackRotation likewise have to agree
 * on component order and scale. The snapshot's time is not part of an entry, and reading leaves it
 * untouched.
 */
#include "platform/net/pose_codec.h"

#include <algorithm>
#include <cmath>

namespace net {
namespace {

constexpr std::uint8_t kPosition = 1, kRotation = 2, kFarPosition = 4;
constexpr float kSqrtHalf = 0.70710678f;
constexpr float kRotationSteps = 1023.0f;

// Folds the sign into the lowest bit so that small negatives stay small: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint32_t ZigZag(std::int32_t v) { return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31); }
std::int32_t UnZigZag(std::uint32_t v) { return static_cast<std::int32_t>(v >> 1) ^ -static_cast<std::int32_t>(v & 1); }

bool Near(const engine::Vector3& p) {
  return std::fabs(p.x) < kMillimetreRange && std::fabs(p.y) < kMillimetreRange && std::fabs(p.z) < kMillimetreRange;
}

}  // namespace

std::uint32_t PackRotation(const engine::Quaternion& in) {
  engine::Quaternion q = in.normalized();
  float c[4] = {q.x, q.y, q.z, q.w};
  int largest = 0;
  for (int i = 1; i < 4; ++i)
    if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
  const float sign = c[largest] < 0 ? -1.0f : 1.0f;  // q and -q are the same rotation
  std::uint32_t packed = static_cast<std::uint32_t>(largest) << 30;
  int shift = 20;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    // Components other than the largest cannot exceed sqrt(1/2) in size, so that range is spread
    // over 0 to 1023. A component of 0 gives 0.5, then 511.5, stored as 512.
    const float unit = std::clamp((c[i] * sign / kSqrtHalf + 1.0f) * 0.5f, 0.0f, 1.0f);
    packed |= static_cast<std::uint32_t>(std::lround(unit * kRotationSteps)) << shift;
    shift -= 10;
  }
  return packed;
}

engine::Quaternion UnpackRotation(std::uint32_t packed) {
  const int largest = static_cast<int>(packed >> 30);
  float c[4];
  float sum = 0;
  int shift = 20;
  for (int i = 0; i < 4; ++i) {
    if (i == largest) continue;
    const float unit = static_cast<float>((packed >> shift) & 0x3FF) / kRotationSteps;
    c[i] = (unit * 2.0f - 1.0f) * kSqrtHalf;
    sum += c[i] * c[i];
    shift -= 10;
  }
  // Unit length gives back the dropped component, positive because the packer flipped the sign.
  // Three stored extremes sum to 1.5, hence the floor at 0 before the root.
  c[largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
  return engine::Quaternion{c[0], c[1], c[2], c[3]}.normalized();
}

void WritePoseEntry(NetWriter& w, std::uint32_t netId, const PoseSnapshot& pose) {
  const bool far = pose.hasPosition && !Near(pose.position);
  const std::uint8_t flags = (pose.hasPosition ? kPosition : 0) | (pose.hasRotation ? kRotation : 0) | (far ? kFarPosition : 0);
  // The id has 29 bits left beside the flags. Id 5 with a near position and a rotation gives 5 * 8
  // + 3 = 43.
  w.WritePackedUInt32((netId << 3) | flags);
  if (pose.hasPosition) {
    if (far) {
      w.WriteVector3(pose.position);
    } else {
      for (int i = 0; i < 3; ++i) w.WritePackedUInt32(ZigZag(static_cast<std::int32_t>(std::lround(pose.position[i] * 1000.0f))));
    }
  }
  if (pose.hasRotation) w.WriteUInt32(PackRotation(pose.rotation));
}

bool ReadPoseEntry(NetReader& r, std::uint32_t& netId, PoseSnapshot& pose) {
  std::uint32_t key = 0;
  if (!r.ReadPackedUInt32(key)) return false;
  const std::uint8_t flags = key & 7;
  netId = key >> 3;
  if ((flags & kFarPosition) && !(flags & kPosition)) return r.Fail("far flag without a position");
  pose.hasPosition = flags & kPosition;
  pose.hasRotation = flags & kRotation;
  if (pose.hasPosition) {
    if (flags & kFarPosition) {
      const bool ok = r.ReadVector3(pose.position);
      if (ok && !(std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.position.z)))
        return r.Fail("non-finite position");
      if (!ok) return false;
    } else {
      for (int i = 0; i < 3; ++i) {
        std::uint32_t v = 0;
        if (!r.ReadPackedUInt32(v)) return false;
        pose.position[i] = static_cast<float>(UnZigZag(v)) / 1000.0f;
      }
    }
  }
  if (pose.hasRotation) {
    std::uint32_t packed = 0;
    if (!r.ReadUInt32(packed)) return false;
    pose.rotation = UnpackRotation(packed);
  }
  return true;
}

}  // namespace net
