// NetworkTransform: keeps an object's pose the same on every machine. The
// source (the server, or the owning client when clientAuthority is set and a
// client owns the object) sends quantised snapshots of what moved; followers
// play them back a little late, interpolating between two, and never simulate
// the followed body. Configured on templates.
#pragma once

#include <deque>

#include "platform/core/ref.h"

#include "platform/net/network_behaviour.h"
#include "platform/net/pose_codec.h"

namespace engine {
class Rigidbody;
}

namespace net {

class NetworkTransform : public NetworkBehaviour {
 public:
  bool clientAuthority = false;      // the owning client is the source when a client owns the object
  float sendRate = 20;               // snapshots per second at most
  float interpolationDelay = 0.1f;   // seconds followers stay behind the source
  float positionThreshold = 0.001f;  // metres that count as a move
  float rotationThreshold = 0.1f;    // degrees that count as a turn
  float idleResendInterval = 1.0f;   // seconds between resends of a pose that has not changed

  static void Reflect(engine::TypeBuilder<NetworkTransform>& t) {
    t.field("clientAuthority", &NetworkTransform::clientAuthority)
        .field("sendRate", &NetworkTransform::sendRate)
        .field("interpolationDelay", &NetworkTransform::interpolationDelay)
        .field("positionThreshold", &NetworkTransform::positionThreshold)
        .field("rotationThreshold", &NetworkTransform::rotationThreshold)
        .field("idleResendInterval", &NetworkTransform::idleResendInterval);
  }

  void Awake() override;

  // Whether this machine decides the pose.
  bool isSource() const;
  // Server time of the pose a follower showed last (what it is compared with).
  double shownTime() const { return shownTime_; }

  // Called by NetSystem.
  void MaybeSend(double serverTime);
  void AddSnapshot(PoseSnapshot snapshot);
  void Follow(double serverTime);

 private:
  std::deque<PoseSnapshot> buffer_;
  engine::Vector3 sentPosition_;
  engine::Quaternion sentRotation_;
  bool sentOnce_ = false;
  double nextSend_ = 0;
  double lastSend_ = -1e9;
  double shownTime_ = 0;
  bool bodyHeld_ = false;
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace net
