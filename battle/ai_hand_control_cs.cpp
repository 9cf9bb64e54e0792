/*
 * Turns trigger contacts into a stop flag that the brain reads through Hand_Stopped. OnTriggerStay
 * latches one foreign body, and Update runs touchCount up while it stays and down after it leaves,
 * releasing the tank only when the count falls below zero.
 */
#include "battle/ai_hand_control_cs.h"

#include "battle/ai_control_cs.h"
#include "battle/id_control_cs.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "vehicle/tank_layers.h"

namespace battle {

void AI_Hand_Control_CS::Reflect(engine::TypeBuilder<AI_Hand_Control_CS>& t) {
  t.field("stopFlag", &AI_Hand_Control_CS::stopFlag)
      .field("isTouching", &AI_Hand_Control_CS::isTouching)
      .field("touchCount", &AI_Hand_Control_CS::touchCount)
      .field("touchCollider", &AI_Hand_Control_CS::touchCollider)
      .field("aiScript", &AI_Hand_Control_CS::aiScript)
      .message("Get_ID_Script", &AI_Hand_Control_CS::Get_ID_Script)
      .message("Pause", &AI_Hand_Control_CS::Pause);
}

void AI_Hand_Control_CS::Awake() {
  gameObject().SetLayer(vehicle::kIgnoredByCastsLayer);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
  if (!aiScript) aiScript = transform().root()->gameObject().GetComponentInChildren<AI_Control_CS>();
}

void AI_Hand_Control_CS::Get_ID_Script(ID_Control_CS* identity) {
  if (identity && !aiScript) aiScript = identity->gameObject().GetComponentInChildren<AI_Control_CS>();
}

void AI_Hand_Control_CS::OnTriggerStay(engine::Collider& other) {
  // While one contact is latched others are ignored, and colliders without a rigidbody never stop
  // the tank.
  if (isTouching || !other.attachedRigidbody()) return;
  // The tank's own wheels and hull are no obstacle to it.
  if (other.transform().root() == transform().root()) return;
  stopFlag = true;
  isTouching = true;
  touchCollider = &other;
}

// Whichever collider leaves clears the latch; a body still inside is latched again by its next
// OnTriggerStay.
void AI_Hand_Control_CS::OnTriggerExit(engine::Collider&) { isTouching = false; }

void AI_Hand_Control_CS::Update() {
  if (!stopFlag) return;
  const float dt = engine::Time::deltaTime();
  if (!isTouching) {
    // The wait after a contact is as long as the time counted: 2 s of touching holds the tank
    // about 2 s more.
    touchCount -= dt;
    if (touchCount < 0) {
      touchCount = 0;
      stopFlag = false;
    }
  } else if (!touchCollider) {
    // Ends the contact when the latched collider no longer exists, without waiting for an exit.
    isTouching = false;
  } else {
    touchCount += dt;
    if (touchCount > 3) {
      // Restarting the count while stopFlag stays up repeats the escape call about every 3 s of
      // unbroken contact.
      touchCount = 0;
      if (aiScript) aiScript->Escape_Stuck();
    }
  }
}

}  // namespace battle
