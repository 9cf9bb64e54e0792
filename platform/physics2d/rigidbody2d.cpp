/*
 * Passes motion calls on to the Box2D body that Physics2DWorld creates on enable and destroys on
 * disable. Without a body, velocities read as zero and the pose comes from the transform. Steady
 * forces and moves wait in fields for the next physics step, while impulses act at once. Angles
 * are in degrees here and in radians inside Box2D.
 */
#include "platform/physics2d/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/physics2d/physics2d_world.h"

namespace engine {

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : 0.f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (!body_) {
    const Vector3 p = transform().position();
    return {p.x, p.y};
  }
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().eulerAngles().z; }

void Rigidbody2D::SetPosition(Vector2 p) {
  const Vector3 here = transform().position();
  transform().SetPosition({p.x, p.y, here.z});
  if (body_) {
    // Transform and body change together and the pose is noted, so the next PushTransforms finds
    // nothing to push.
    body_->SetTransform({p.x, p.y}, body_->GetAngle());
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
  }
}

void Rigidbody2D::SetRotation(float degrees) {
  const Vector3 e = transform().eulerAngles();
  // Only the turn about z changes; the tilt about x and y is kept.
  transform().SetRotation(Quaternion::Euler(e.x, e.y, degrees));
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
  }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (mode == ForceMode2D::Force) {
    // Forces add up until the step: two calls with (1,0) push once with (2,0). They are kept even
    // without a body.
    pendingForce_ += force;
    return;
  }
  // An impulse given while there is no body is lost.
  if (body_) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (mode == ForceMode2D::Force) {
    pendingTorque_ += torque;
    return;
  }
  if (body_) body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
  // Only the last target set before a step counts.
  hasMove_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::OnEnable() {
  if (auto* w = Physics2DWorld::Current()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* w = Physics2DWorld::Current()) w->RemoveBody(*this);
}

}  // namespace engine
