/*
 * Moves a tank hull directly from eased speed and turn rates instead of through wheels.
 * Get_ID_Script must come first, since it supplies the body and decides between AI and player
 * orders. Update then gathers the orders, checks for ground and eases the current rates, and
 * FixedUpdate turns those rates into movement of the rigid body. The current rates are the link
 * between the two, and SE_Control_CS reads them for the engine sound.
 */
#include "battle/simple_control_cs.h"

#include "battle/ai_control_cs.h"
#include "battle/simple_drive.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace battle {

void Simple_Control_CS::Reflect(engine::TypeBuilder<Simple_Control_CS>& t) {
  t.field("maxSpeed", &Simple_Control_CS::maxSpeed)
      .field("turnSpeed", &Simple_Control_CS::turnSpeed)
      .field("accelTime", &Simple_Control_CS::accelTime)
      .field("brakeTime", &Simple_Control_CS::brakeTime)
      .field("decelTime", &Simple_Control_CS::decelTime)
      .field("turnTime", &Simple_Control_CS::turnTime)
      .field("rayDistance", &Simple_Control_CS::rayDistance)
      .field("footColliders", &Simple_Control_CS::footColliders)
      .field("bodyTransform", &Simple_Control_CS::bodyTransform)
      .field("speedStep", &Simple_Control_CS::speedStep)
      .field("targetSpeedRate", &Simple_Control_CS::targetSpeedRate)
      .field("targetTurnRate", &Simple_Control_CS::targetTurnRate)
      .field("currentSpeedRate", &Simple_Control_CS::currentSpeedRate)
      .field("currentTurnRate", &Simple_Control_CS::currentTurnRate)
      .field("isGrounded", &Simple_Control_CS::isGrounded)
      .field("isAI", &Simple_Control_CS::isAI)
      .field("layerMask", &Simple_Control_CS::layerMask)
      .message("Get_ID_Script", &Simple_Control_CS::Get_ID_Script)
      .message("Pause", &Simple_Control_CS::Pause)
      .message("Destroy", &Simple_Control_CS::Destroy);
}

void Simple_Control_CS::Get_ID_Script(ID_Control_CS* identity) {
  idScript = identity;
  // Without the stored tank properties no body is taken over here; Update does nothing while the
  // transform is missing, and FixedUpdate nothing while the rigid body is.
  if (!identity->storedTankProp) return;
  bodyRigidbody = identity->storedTankProp->bodyRigidbody;
  bodyTransform = identity->storedTankProp->bodyTransform;
  if (identity->storedTankProp->aiScript) {
    isAI = true;
    aiScript = identity->storedTankProp->aiScript;
  }
}

void Simple_Control_CS::Update() {
  if (!bodyTransform) return;
  // The rates travel in a plain struct that the simple_drive functions change, and are written
  // back below. If no branch gives new orders, as when the AI script is gone, the previous targets
  // stand.
  SimpleDriveRates rates{targetSpeedRate, targetTurnRate, currentSpeedRate, currentTurnRate};
  if (isAI) {
    if (const AI_Control_CS* brain = aiScript.get()) {
      rates.targetSpeedRate = brain->speedOrder;
      rates.targetTurnRate = brain->turnOrder;
    }
  } else if (idScript && idScript->isPlayer) {
    const engine::Input& input = engine::CurrentInput();
    speedStep = StepSpeedStep(speedStep, input.GetButtonDown("Up"), input.GetButtonDown("Down"));
    SetPlayerOrders(rates, speedStep, input.GetButton("Left"), input.GetButton("Right"));
  }
  engine::Transform& body = *bodyTransform;
  // The cast follows the hull's own down direction, so a tank lying on its side probes sideways
  // and may count as off the ground. One hit within rayDistance is enough.
  isGrounded = !engine::Physics::SphereCastAll(body.position(), 0.1f, -body.up(), rayDistance, layerMask).empty();
  EaseRates(rates, isGrounded, engine::Time::deltaTime(), {accelTime, brakeTime, decelTime, turnTime});
  // Off the ground EaseRates sets the speed target to 0. The player's speedStep is not touched, so
  // the same order applies again on landing.
  targetSpeedRate = rates.targetSpeedRate;
  targetTurnRate = rates.targetTurnRate;
  currentSpeedRate = rates.currentSpeedRate;
  currentTurnRate = rates.currentTurnRate;
}

void Simple_Control_CS::FixedUpdate() {
  engine::Rigidbody* body = bodyRigidbody.get();
  if (!body) return;
  const engine::Vector3 v = body->velocity();
  // Sideways velocity and yaw spin are cleared at every physics step, before the early return, so
  // a push does not carry even a standing tank along. The vertical speed is kept for gravity, and
  // pitch and roll for uneven ground.
  body->SetVelocity({0, v.y, 0});
  const engine::Vector3 w = body->angularVelocity();
  body->SetAngularVelocity({w.x, 0, w.z});
  if (currentSpeedRate == 0 && currentTurnRate == 0) return;
  const float step = engine::Time::fixedDeltaTime();
  const engine::Quaternion rotation = body->rotation();
  // The step runs along the hull's own forward direction: at maxSpeed 7, rate 0.5 and a step of
  // 0.02 s it is 0.07 units.
  body->MovePosition(body->position() + rotation * engine::Vector3::forward() * (maxSpeed * currentSpeedRate * step));
  // Multiplying on the right turns the hull about its own up axis, also on a slope. At turnSpeed
  // 90 and full rate, a step of 0.02 s turns it 1.8 degrees.
  body->MoveRotation(rotation * engine::Quaternion::AngleAxis(turnSpeed * currentTurnRate * step, engine::Vector3::up()));
}

void Simple_Control_CS::Destroy() { engine::Destroy(this); }

}  // namespace battle
