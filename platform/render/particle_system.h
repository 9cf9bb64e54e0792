// ParticleSystem: emitter state and a headless particle list, simulated once a frame by the render
// system with engine::Rand so seeded runs repeat. The golf falling effect and tank effects use it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/math/bounds.h"
#include "platform/render/min_max.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;       // from the start speed and gravity
  Vector3 lifetimePick;   // per-axis 0 … 1 picks between velocity-over-lifetime constants
  Color color;
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

struct VelocityOverLifetime {
  bool enabled = false;
  MinMaxCurve x, y, z;  // world units per second, added to each particle's own velocity

  static void Reflect(StructBuilder<VelocityOverLifetime>& b) {
    b.field("enabled", &VelocityOverLifetime::enabled)
        .field("x", &VelocityOverLifetime::x)
        .field("y", &VelocityOverLifetime::y)
        .field("z", &VelocityOverLifetime::z);
  }
};

class ParticleSystem : public Component {
 public:
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxGradient startColor;
  MinMaxCurve startSpeed{5};
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSize{1};
  float gravityModifier = 0;
  float emissionRate = 10;  // particles per second while playing
  int maxParticles = 1000;
  float shapeAngle = 25;    // cone around the object's forward axis, degrees
  float shapeRadius = 1;    // emission disc radius
  VelocityOverLifetime velocityOverLifetime;

  static void Reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startColor", &ParticleSystem::startColor)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSize", &ParticleSystem::startSize)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
  }

  void Play();
  // Stops emitting; living particles run out their lifetime.
  void Stop();
  void Clear() { particles_.clear(); }
  // Emits n particles at once, playing or not (capped by maxParticles).
  void Emit(int n);
  bool isPlaying() const { return playing_; }
  // Seconds since Play.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Bounds bounds() const;

  // One frame of simulation: age, move, drop the dead, emit.
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
