/*
 * Keeps one set of GPU buffers per mesh, keyed by the mesh's address. Get uploads on first use or
 * after a change and stamps the entry with the current frame; EndFrame advances that frame count
 * and frees entries left unused for too long. Get and EndFrame, like the destructor, issue GL
 * calls and need the context current.
 */
#include "platform/backends/gl/mesh_cache.h"

#include <vector>

namespace engine::gl {
namespace {

// The field order is free, but the groups feed attribute locations 0 to 3 as set in Upload, which
// the shaders of the mesh pass name in their layouts.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
  float r, g, b, a;
};

constexpr std::uint64_t kForgetAfterFrames = 120;

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, gpu] : meshes_) Free(gpu);
}

// The mesh must not be null. The reference stays valid while other meshes are added, but EndFrame
// may erase the entry.
const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  gpu.lastUsedFrame = frame_;
  // Neither owner ordering before the other means both share one control block. The address alone
  // would not do, since a new mesh can be allocated where a freed one was.
  const bool sameMesh = !gpu.source.owner_before(mesh) && !mesh.owner_before(gpu.source);
  if (gpu.revision != mesh->revision() || gpu.vao == 0 || !sameMesh) {
    Upload(gpu, *mesh);
    gpu.revision = mesh->revision();
    gpu.source = mesh;
  }
  return gpu;
}

void MeshCache::EndFrame() {
  ++frame_;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh last used in frame 10 survives until the count reaches 131, where 121 exceeds the
    // limit.
    if (frame_ - it->second.lastUsedFrame > kForgetAfterFrames) {
      Free(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Builds interleaved vertices and replaces the buffer contents. Normals count only when there is
// one per vertex; otherwise the triangles are flat shaded.
void MeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
  struct {
    const std::vector<Vector3>& vertices;
    const std::vector<Vector3>& normals;
    const std::vector<Vector2>& uv;
    const std::vector<Color>& colors;
    const std::vector<int>& triangles;
  } d{mesh.vertices(), mesh.normals(), mesh.uv(), mesh.colors(), mesh.triangles()};
  std::vector<MeshVertex> vertices;
  std::vector<unsigned> indices;
  const bool smooth = d.normals.size() == d.vertices.size();
  // Missing texture coordinates become zero and missing colours white, which leaves the material
  // colour unchanged when multiplied.
  const auto vertex = [&](std::size_t i, Vector3 n) {
    const Vector3 p = d.vertices[i];
    const Vector2 uv = i < d.uv.size() ? d.uv[i] : Vector2{};
    const Color c = i < d.colors.size() ? d.colors[i] : Color{1, 1, 1, 1};
    return MeshVertex{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
  };
  if (smooth) {
    vertices.reserve(d.vertices.size());
    for (std::size_t i = 0; i < d.vertices.size(); ++i) vertices.push_back(vertex(i, d.normals[i]));
    for (int t : d.triangles)
      if (t >= 0 && std::size_t(t) < d.vertices.size()) indices.push_back(unsigned(t));
    indices.resize(indices.size() / 3 * 3);
  } else {
    // No normals given: each triangle gets its own face normal.
    for (std::size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
      const int a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
      const auto n = std::size_t(d.vertices.size());
      // One index out of range drops the whole triangle, so the rest keep their corners.
      if (a < 0 || b < 0 || c < 0 || std::size_t(a) >= n || std::size_t(b) >= n || std::size_t(c) >= n) continue;
      const Vector3 normal =
          Vector3::Cross(d.vertices[std::size_t(b)] - d.vertices[std::size_t(a)], d.vertices[std::size_t(c)] - d.vertices[std::size_t(a)])
              .normalized();
      // Corners are not shared here, because each face needs its own normal: a quad of 4 vertices
      // and 2 triangles becomes 6 vertices.
      for (int i : {a, b, c}) {
        indices.push_back(unsigned(vertices.size()));
        vertices.push_back(vertex(std::size_t(i), normal));
      }
    }
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // The vertex array remembers the attribute layout and the index buffer, so both are set up
    // once and later uploads only replace data.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, r)));
  } else {
    glBindVertexArray(gpu.vao);
    // The array buffer binding is not part of the vertex array, so it has to be bound again for
    // glBufferData.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  }
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(unsigned)), indices.data(), GL_DYNAMIC_DRAW);
  // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
  glBindVertexArray(0);
  gpu.indexCount = GLsizei(indices.size());
}

void MeshCache::Free(GpuMesh& gpu) {
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  // Resetting the names to zero makes a second Free harmless and forces an upload if the entry is
  // used again.
  gpu = {};
}

}  // namespace engine::gl
