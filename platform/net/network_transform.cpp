#include "platform/net/network_transform.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/net/net_system.h"
#include "platform/physics/rigidbody.h"

namespace net {
namespace {
constexpr std::size_t kMaxSnapshots = 64;
}

void NetworkTransform::Awake() {
  if (NetSystem* s = NetSystem::Current()) s->RegisterTransform(this);
}

bool NetworkTransform::isSource() const {
  NetworkIdentity* id = identity();
  if (!id || !id->netId()) return false;
  const bool ownedByClient = clientAuthority && id->connectionToClient() != kNoConnection &&
                             !(id->isClient() && id->connectionToClient() == kLocalConnection);
  if (id->isServer()) return !ownedByClient;
  return clientAuthority && id->hasAuthority();
}

void NetworkTransform::MaybeSend(double serverTime) {
  NetworkIdentity* id = identity();
  if (!id || !id->netId() || !isActiveAndEnabled()) return;
  // The server passes on what an owning client sends, as it shows it.
  if (!isSource() && !id->isServer()) return;
  if (serverTime < nextSend_) return;
  const double interval = 1.0 / std::max(sendRate, 0.1f);
  nextSend_ = std::max(nextSend_ + interval, serverTime - interval);

  const engine::Vector3 p = transform().position();
  const engine::Quaternion q = transform().rotation();
  const bool idle = serverTime - lastSend_ >= idleResendInterval;
  PoseSnapshot snap;
  snap.position = p;
  snap.rotation = q;
  snap.hasPosition = !sentOnce_ || idle || (p - sentPosition_).magnitude() > positionThreshold;
  snap.hasRotation = !sentOnce_ || idle || engine::Quaternion::Angle(q, sentRotation_) > rotationThreshold;
  if (!snap.hasPosition && !snap.hasRotation) return;
  if (snap.hasPosition) sentPosition_ = p;
  if (snap.hasRotation) sentRotation_ = q;
  sentOnce_ = true;
  lastSend_ = serverTime;
  NetWriter entry;
  WritePoseEntry(entry, id->netId(), snap);
  NetSystem::Current()->SendPose(*this, entry.bytes());
}

void NetworkTransform::AddSnapshot(PoseSnapshot snap) {
  const PoseSnapshot* last = buffer_.empty() ? nullptr : &buffer_.back();
  if (last && snap.time <= last->time) return;  // late or repeated
  if (!snap.hasPosition) snap.position = last ? last->position : transform().position();
  if (!snap.hasRotation) snap.rotation = last ? last->rotation : transform().rotation();
  snap.hasPosition = snap.hasRotation = true;
  // After a pause the source sends again only once it moves: hold the old
  // pose until just before the new one instead of drifting across the gap.
  const double interval = 1.0 / std::max(sendRate, 0.1f);
  if (last && snap.time - last->time > 2.5 * interval) {
    PoseSnapshot hold = *last;
    hold.time = snap.time - interval;
    buffer_.push_back(hold);
  }
  buffer_.push_back(snap);
  while (buffer_.size() > kMaxSnapshots) buffer_.pop_front();
}

void NetworkTransform::Follow(double serverTime) {
  if (buffer_.empty() || isSource() || !isActiveAndEnabled()) return;
  if (!bodyHeld_) {
    // A follower's body is carried by the snapshots, not simulated, and so is every body
    // below it: jointed to a body that jumps from snapshot to snapshot, a tank's wheels
    // would trail behind it.
    body_ = GetComponent<engine::Rigidbody>();
    std::vector<engine::Rigidbody*> carried;
    gameObject().GetComponentsInChildren<engine::Rigidbody>(carried, true);
    for (engine::Rigidbody* body : carried) body->SetIsKinematic(true);
    bodyHeld_ = true;
  }
  const double t = serverTime - interpolationDelay;
  while (buffer_.size() > 2 && buffer_[1].time <= t) buffer_.pop_front();
  const PoseSnapshot& a = buffer_.front();
  engine::Vector3 p = a.position;
  engine::Quaternion q = a.rotation;
  shownTime_ = std::min(t, buffer_.back().time);
  if (buffer_.size() >= 2 && t > a.time) {
    const PoseSnapshot& b = buffer_[1];
    const float f = static_cast<float>(std::clamp((t - a.time) / (b.time - a.time), 0.0, 1.0));
    p = a.position + (b.position - a.position) * f;
    q = engine::Quaternion::Slerp(a.rotation, b.rotation, f);
  } else if (t < a.time) {
    shownTime_ = a.time;
  }
  transform().SetPositionAndRotation(p, q);
  if (body_) {
    body_->SetPosition(p);
    body_->SetRotation(q);
  }
}

}  // namespace net
