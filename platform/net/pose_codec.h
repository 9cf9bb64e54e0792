// Pose snapshots on the wire: positions in millimetres (packed, zigzag), far
// positions as plain floats rather than clamped, rotations as their smallest
// three components in 32 bits. Used by NetworkTransform and NetSystem.
#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/net_reader.h"
#include "platform/net/net_writer.h"

namespace net {

struct PoseSnapshot {
  double time = 0;  // server time, seconds
  bool hasPosition = false;
  bool hasRotation = false;
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// Beyond this many metres from the origin a coordinate travels as a float.
inline constexpr float kMillimetreRange = 2.0e6f;

std::uint32_t PackRotation(const engine::Quaternion& q);
engine::Quaternion UnpackRotation(std::uint32_t packed);

// One entry: (netId << 3 | flags) packed, then the position and/or the rotation.
void WritePoseEntry(NetWriter& w, std::uint32_t netId, const PoseSnapshot& pose);
bool ReadPoseEntry(NetReader& r, std::uint32_t& netId, PoseSnapshot& pose);

}  // namespace net
