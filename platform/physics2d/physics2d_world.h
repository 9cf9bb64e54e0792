// Physics2DWorld: the Box2D world behind the 2D components. Each fixed step it builds what changed,
// pushes moved transforms to the bodies, steps once, writes the bodies back, then delivers the
// collision and trigger callbacks to every component of both objects.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2DWorld : public EngineSystem {
 public:
  Physics2DWorld();
  ~Physics2DWorld() override;

  // The world of the running engine, or null.
  static Physics2DWorld* Current();

  Vector2 gravity() const;
  void SetGravity(Vector2 g);
  int velocityIterations = 8;
  int positionIterations = 3;

  void PhysicsStep(float step) override;
  // Brings bodies and fixtures up to date with the components and transforms (queries call it).
  void Sync();
  b2World& world() { return *world_; }

  // Used by the components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);

 private:
  class ContactRecorder;
  void Build(Collider2D& c);
  void Unbuild(Collider2D& c);
  void ApplyBodySettings(Rigidbody2D& rb);
  void PushTransforms();
  void PullTransforms();
  void Deliver();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Ref<Collider2D>> dirty_;
};

}  // namespace engine
