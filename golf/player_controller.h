// PlayerController: the ball. Turns a drag of "Fire1" into a shot, draws the
// aiming arrow, counts strokes, tests for rest, feels the wind in flight and
// reports its death when the strokes are used up.
#pragma once

#include "platform/core/event.h"
#include "platform/core/type_builder.h"
#include "platform/math/color.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/trail_renderer.h"

namespace golf {

class PlayerController : public engine::Component {
 public:
  bool canDrag = true;
  int hitcount = 0;
  bool isGrounded = false;
  bool canHit = true;
  bool isHoldingMouse = false;

  // Raised once when the ball has no strokes left and lies still.
  static inline engine::Event<> PlayerDied;

  static void Reflect(engine::TypeBuilder<PlayerController>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void Die() { PlayerDied.Raise(); }
  // Clears the trail for a moment, after the ball was put back on a tee.
  void DisableTrail();

 private:
  void CheckObjectMoving(bool cameraMoving);
  void MouseInput();
  engine::Vector3 PointerWorld() const;
  void ShowArrow(bool shown);
  void ColourArrow(engine::Color c);
  engine::Routine CheckHitCount();
  engine::Routine DisableTrail_IEnum();

  engine::Vector3 lastPosition, newPosition;
  bool trackMouse = false;
  float force = 200;
  engine::Ref<engine::GameObject> invisibleArrow, arrow, targetInArrow, targetArrow;
  engine::Ref<engine::Rigidbody2D> myRB;
  engine::Color isNotMoving, isMoving;
  float checkRate = 0.2f;
  float startTime = 0;
  engine::Vector3 currentPlayerPosition;
  engine::Ref<engine::Transform> checkGround;
  float checkGroundRadius = 0.1f;
  int layer = 0;
  engine::Ref<engine::CircleCollider2D> cCollider;
  bool checkTwo = false;
  engine::Ref<engine::TrailRenderer> trailRender;
  float timeTrail = 0;
  engine::EventToken reset1_, reset2_;
};

}  // namespace golf
