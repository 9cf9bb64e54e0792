// Physics: the scene-wide physics settings (gravity, layer collision matrix,
// solver and sleep settings) and the casts game code runs against the world.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/ray.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{};
  Vector3 normal{};  // surface normal of the collider hit, pointing back toward the cast
  float distance = 0;
  Collider* collider = nullptr;
  // The body the collider belongs to (null for a static collider).
  Rigidbody* rigidbody() const;
  // The body's transform when there is one, else the collider's.
  Transform* transform() const;
};

class Physics {
 public:
  // Casts that name no mask see every layer but 2 ("ignore raycast").
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr int AllLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // ---- settings (process-wide, like the project settings of a game) ----
  static Vector3 gravity() { return gravity_; }
  static void SetGravity(Vector3 g) { gravity_ = g; }
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  // (Inline: the broadphase filter asks for every pair it meets.)
  static bool GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (ignoreMatrix_[layer1] >> layer2) & 1u;
  }
  // Bit mask of the layers that `layer` collides with.
  static int GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return int(~ignoreMatrix_[layer]);
  }
  // Solver iterations of contacts and of joints between bodies that ask for no more.
  static inline int defaultSolverIterations = 6;
  // Kinetic energy per unit of mass below which a body may fall asleep.
  static inline float sleepThreshold = 0.005f;
  // Whether casts report trigger colliders when they say UseGlobal.
  static inline bool queriesHitTriggers = true;
  // Back to gravity (0, -9.81, 0), every layer colliding with every layer, default solver and sleep values.
  static void ResetToDefaults();

  // ---- casts (results sorted by distance; triggers reported unless ignored) ----
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // One hit per collider swept by a sphere of this radius.
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(Vector3 start, Vector3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider that overlaps the sphere, nearest centre first.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

 private:
  friend class PhysicsWorld;
  static inline Vector3 gravity_{0, -9.81f, 0};
  static inline unsigned ignoreMatrix_[32] = {};  // bit b of row a: layers a and b do not collide
  static inline unsigned matrixVersion_ = 0;       // bumped on every change so the world can refilter
};

}  // namespace engine
