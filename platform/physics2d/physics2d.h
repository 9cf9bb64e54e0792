// Physics2D: scene queries against the 2D world — circle overlap, line and ray casts — filtered by
// the colliders' object layers. The golf ball's ground test and the hole line use them.
#pragma once

#include <vector>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // along the cast, 0 … 1
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int kAllLayers = -1;

  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  // The nearest hit from a to b; a collider that holds the start is hit at fraction 0.
  static RaycastHit2D Linecast(Vector2 a, Vector2 b, int layerMask = kAllLayers);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = kAllLayers);

  static Vector2 gravity();
  static void SetGravity(Vector2 g);
};

}  // namespace engine
