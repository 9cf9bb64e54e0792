// RenderSystem: once a frame, after the late updates, advances trails and particles and tests every
// enabled renderer against the enabled cameras (step 8), then hands the frame to a backend (step 9).
// It keeps the lists of enabled cameras, renderers and particle systems of its engine, and the
// surfaces of the height fields handed to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/render/render_backend.h"
#include "platform/render/terrain_surface.h"

namespace engine {

class Camera;
class Renderer;
class TrailRenderer;
class ParticleSystem;

class RenderSystem : public EngineSystem {
 public:
  // The render system of the running engine, or null (then nothing is tracked or seen).
  static RenderSystem* Current();

  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
  RenderBackend* backend() const { return backend_.get(); }

  void UpdateVisibility() override;
  void Draw() override;

  // Kept by the components as they are enabled and disabled, in that order.
  void Track(Camera& c);
  void Untrack(Camera& c);
  void Track(Renderer& r);
  void Untrack(Renderer& r);
  void Track(ParticleSystem& p);
  void Untrack(ParticleSystem& p);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  // The ground drawn for a height field owned by a component; a later field for the same owner
  // replaces the earlier one. Surfaces go with their owners.
  void SetTerrainSurface(Component& owner, HeightField field);
  const std::vector<TerrainSurface>& terrainSurfaces() const { return terrains_; }
  void OnSceneUnloaded() override;

  // Seen by a camera: bounds inside its frustum and the renderer's layer in its culling mask.
  static bool Sees(const Camera& camera, const Renderer& renderer);

 private:
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  // The renderers whose object has a component hearing OnBecameVisible / OnBecameInvisible, in the
  // order of renderers_: all a run that draws nothing tests, so it never walks the whole list.
  std::vector<Renderer*> heard_;
  std::uint32_t heardVersion_ = ~0u;  // GameObject::visibilityListenerChanges() when heard_ was last worked out
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TerrainSurface> terrains_;
};

}  // namespace engine
