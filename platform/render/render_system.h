// RenderSystem: once a frame, after the late updates, advances trails and particles and tests every
// enabled renderer against the enabled cameras (step 8), then hands the frame to a backend (step 9).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/render_backend.h"

namespace engine {

class Camera;
class Renderer;
class TrailRenderer;
class ParticleSystem;

class RenderSystem : public EngineSystem {
 public:
  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  void UpdateVisibility() override;
  void Draw() override;

  // Kept by the components as they are enabled and disabled.
  static void Track(Renderer& r);
  static void Untrack(Renderer& r);
  static void Track(ParticleSystem& p);
  static void Untrack(ParticleSystem& p);
  static const std::vector<Renderer*>& renderers();

  // Seen by a camera: bounds inside its frustum and the renderer's layer in its culling mask.
  static bool Sees(const Camera& camera, const Renderer& renderer);

 private:
  std::unique_ptr<RenderBackend> backend_;
};

}  // namespace engine
