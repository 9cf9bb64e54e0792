// The drawn surface of height-field terrain. Scenes give their ground only a height field for
// the physics, so whoever builds that field hands its heights to the render system (the app
// wires the physics' terrain to it); a backend draws the shaded mesh built from them (grass on
// the flats, earth on slopes). Kept by RenderSystem, drawn by the OpenGL backend's mesh pass.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace engine {

class Component;

struct HeightField {
  int resolutionX = 0;
  int resolutionZ = 0;
  Vector3 size;                // spans size.x by size.z from the owner's origin along +X and +Z
  std::vector<float> heights;  // row by row along X: heights[z * resolutionX + x]

  bool operator==(const HeightField&) const = default;
};

// The mesh of a height field in its owner's local space; null when the field is unusable.
std::shared_ptr<Mesh> BuildTerrainSurface(const HeightField& field);

class TerrainSurface {
 public:
  TerrainSurface(Component& owner, HeightField field);

  Component* owner() const { return owner_.get(); }
  const HeightField& field() const { return field_; }
  // A new field drops the mesh; the same field again keeps it.
  void SetField(HeightField field);
  // Drawn while its owner is active and enabled and its object has no renderer of its own.
  bool drawn() const;
  // Built on first use, so runs that draw nothing never build it; null for an unusable field.
  const std::shared_ptr<Mesh>& mesh() const;

 private:
  Ref<Component> owner_;
  HeightField field_;
  mutable std::shared_ptr<Mesh> mesh_;
  mutable bool built_ = false;
};

}  // namespace engine
