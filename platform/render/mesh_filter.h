// MeshFilter: which mesh an object's MeshRenderer draws. Golf ground pieces fill theirs in code.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_builder.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;

  static void Reflect(TypeBuilder<MeshFilter>& t) { t.field("mesh", &MeshFilter::mesh); }

  // The filter's mesh, made empty on first use when none was set, so code can fill it.
  Mesh& EnsureMesh();
};

}  // namespace engine
