// RenderBackend: what the window's drawing code implements. Headless runs have none; the render
// system hands it one frame's cameras, visible renderers and terrain surfaces in step (9).
#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class ParticleSystem;
class TerrainSurface;

struct RenderFrame {
  std::vector<Camera*> cameras;          // enabled, by depth (lowest drawn first)
  std::vector<Renderer*> renderers;      // enabled and seen by some camera, by sortingOrder
  std::vector<ParticleSystem*> particles;
  std::vector<const TerrainSurface*> terrains;  // drawn this frame, each with a mesh
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
};

}  // namespace engine
