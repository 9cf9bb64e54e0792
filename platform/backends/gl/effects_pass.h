// World-space things rebuilt every frame: sprites, particles as camera-facing quads,
// trails and lines as ribbons. Used by GlRenderer for each camera.
#pragma once

#include "platform/backends/gl/batch.h"

namespace engine {
class Camera;
class Renderer;
class ParticleSystem;
}  // namespace engine

namespace engine::gl {

// Adds one renderer (sprite, trail or line; others are skipped) to the running batch.
void AddRenderer(Batch& batch, const Camera& camera, Renderer& renderer);
void AddParticles(Batch& batch, const Camera& camera, const ParticleSystem& particles);

}  // namespace engine::gl
