#include "platform/render/world_bounds.h"

#include "platform/math/mathf.h"

namespace engine {

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
  const Vector3 c = m.MultiplyPoint3x4(local.center);
  // Each world extent is the sum of the absolute matrix row times the local extents.
  Vector3 e;
  for (int r = 0; r < 3; ++r) {
    float s = 0;
    for (int k = 0; k < 3; ++k) s += Mathf::Abs(m(r, k)) * local.extents[k];
    (r == 0 ? e.x : r == 1 ? e.y : e.z) = s;
  }
  return {c, e};
}

}  // namespace engine
