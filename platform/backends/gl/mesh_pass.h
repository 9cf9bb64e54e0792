// The 3D pass: mesh renderers and terrain surfaces lit by the first directional light with a shadow map,
// distance fog, a gradient sky behind, and materials' colours and texture offsets.
// Used by GlRenderer once per camera.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/backends/gl/gl_program.h"
#include "platform/backends/gl/mesh_cache.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class Renderer;
class TerrainSurface;
}  // namespace engine

namespace engine::gl {

struct SkyColors {
  Color top, horizon;
};

class MeshPass {
 public:
  std::string Init();
  ~MeshPass();

  // Renders the shadow map for this frame's light and casters (once per frame).
  void RenderShadows(const Light* light, const Camera& focus, const std::vector<MeshRenderer*>& casters,
                     const std::vector<const TerrainSurface*>& terrains);
  void DrawSky(const Camera& camera, const SkyColors& sky);
  void DrawMeshes(const Camera& camera, const Light* light, const std::vector<MeshRenderer*>& meshes,
                  const std::vector<const TerrainSurface*>& terrains, Color fog);
  void EndFrame() { cache_.EndFrame(); }

 private:
  struct Light3 {
    Vector3 direction{0.3f, -1, 0.4f};
    Color color = Color::white();
    float intensity = 1;
  };
  bool Draw(MeshRenderer& r, GlProgram& program, bool withNormals);
  bool Draw(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, GlProgram& program, bool withNormals);

  GlProgram lit_, litShadowed_, depth_, sky_;
  MeshCache cache_;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, skyVao_ = 0;
  Matrix4x4 lightViewProjection_ = Matrix4x4::identity();
  bool shadowsReady_ = false;
  static constexpr int kShadowSize = 2048;
};

}  // namespace engine::gl
