// GPU copies of meshes: uploaded once, uploaded again only when the mesh's version
// changes (deforming track meshes), dropped when the mesh is gone or unused. Used by the 3D pass.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  std::uint64_t revision = ~0ull;
  std::uint64_t lastUsedFrame = 0;
  std::weak_ptr<const Mesh> source;  // tells a new mesh at a freed mesh's address apart
};

class MeshCache {
 public:
  ~MeshCache();
  // The GPU copy of the mesh, uploaded again when its revision changed.
  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees copies not used for a while (meshes that were deleted or not drawn).
  void EndFrame();
  std::size_t size() const { return meshes_.size(); }

 private:
  static void Upload(GpuMesh& gpu, const Mesh& mesh);
  static void Free(GpuMesh& gpu);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine::gl
