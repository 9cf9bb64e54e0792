// MeshRenderer: draws the MeshFilter mesh of its object with its material.
#pragma once

#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  static void Reflect(TypeBuilder<MeshRenderer>& t) { ReflectRenderer(t); }
  // The mesh bounds through the object's transform; a point at the object without a mesh.
  Bounds bounds() const override;
};

}  // namespace engine
