/*
 * Runs an emitter's particles in world space. Simulate ages and moves the living, drops the
 * expired, then turns the emission rate into whole particles through Emit; Play and Stop switch
 * only that last step.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/render/render_system.h"

namespace engine {

void ParticleSystem::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Track(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Current()) rs->Untrack(*this);
}

void ParticleSystem::Play() {
  // Play on a running system changes nothing; after a stop it restarts the clock and the debt.
  if (!playing_) {
    time_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int n) {
  const int room = std::max(0, maxParticles - particleCount());
  n = std::min(n, room);
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  for (int i = 0; i < n; ++i) {
    Particle p;
    // The random draws happen in a fixed order, so moving them changes what a seeded run shows.
    const Vector2 disc = Rand::insideUnitCircle() * shapeRadius;
    p.position = t.position() + rotation * Vector3{disc.x, disc.y, 0};
    const float tilt = Rand::Range(0.f, shapeAngle), around = Rand::Range(0.f, 360.f);
    // Tilts forward off its axis, spins it around that axis, then turns it into the object's
    // direction.
    const Vector3 dir = rotation * (Quaternion::Euler(0, 0, around) * (Quaternion::Euler(tilt, 0, 0) * Vector3::forward()));
    p.velocity = dir * startSpeed.Pick();
    p.lifetime = std::max(1e-4f, startLifetime.Pick());
    p.size = startSize.Pick();
    p.color = startColor.Pick();
    if (velocityOverLifetime.enabled) p.lifetimePick = {Rand::value(), Rand::value(), Rand::value()};
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  const float fall = -9.81f * gravityModifier * dt;
  const VelocityOverLifetime& vol = velocityOverLifetime;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y += fall;
    // Works on a copy, so the extra velocity does not build up from frame to frame.
    Vector3 v = p.velocity;
    // Evaluated every frame so a changed constant (the golf wind) moves the living particles too.
    if (vol.enabled)
      v += Vector3{vol.x.Evaluate(p.lifetimePick.x), vol.y.Evaluate(p.lifetimePick.y), vol.z.Evaluate(p.lifetimePick.z)};
    p.position += v * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  time_ += dt;
  emitDebt_ += std::max(0.f, emissionRate) * dt;
  // At 10 per second and dt 0.25, the debt of 2.5 emits 2 and carries 0.5.
  const float whole = std::floor(emitDebt_);
  emitDebt_ -= whole;
  // Runs after the removal, so expired particles free room under maxParticles.
  Emit(static_cast<int>(whole));
  if (!loop && time_ >= duration) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), Vector3::zero()};
  Bounds b{particles_[0].position, Vector3::zero()};
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  return b;
}

}  // namespace engine
