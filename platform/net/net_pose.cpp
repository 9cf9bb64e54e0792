// Pose batches: each connection gets one unreliable datagram of snapshots per
// frame (more when they would not fit one), stamped with the server time.
#include "platform/net/net_system.h"
#include "platform/net/network_transform.h"

namespace net {
namespace {
// Kept below a usual MTU so that ENet never fragments an unreliable datagram.
constexpr std::size_t kPoseDatagramBytes = 1100;
}

void NetSystem::SendPose(NetworkTransform& source, const std::vector<std::uint8_t>& entry) {
  NetworkIdentity* identity = source.identity();
  if (!identity || !transport_) return;
  const auto ms = static_cast<std::uint32_t>(serverTime() * 1000.0);
  auto append = [&](Connection& c) {
    if (c.poses.size() + entry.size() > kPoseDatagramBytes && !c.poses.empty()) {
      transport_->Send(c.peer, kPoseChannel, c.poses, false);
      c.poses.clear();
    }
    if (c.poses.empty()) {
      NetWriter header = BeginMessage(MsgType::Pose);
      header.WritePackedUInt32(ms);
      c.poses = header.bytes();
    }
    c.poses.insert(c.poses.end(), entry.begin(), entry.end());
    const std::size_t length = c.poses.size() - 2;
    c.poses[0] = static_cast<std::uint8_t>(length);
    c.poses[1] = static_cast<std::uint8_t>(length >> 8);
    c.stats.CountSent(static_cast<std::uint16_t>(MsgType::Pose), entry.size());
  };
  if (server_) {
    const int skip = source.clientAuthority ? identity->connectionToClient() : kNoConnection;
    if (!announced_.count(identity->netId()) && !identity->sceneId) return;
    for (auto& [id, c] : connections_)
      if (c.ready && !c.local && !c.closing && id != skip) append(c);
  } else if (Connection* c = FindConnection(serverConnection_); c && welcomed_) {
    append(*c);
  }
}

}  // namespace net
